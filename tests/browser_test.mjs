// browser_test.mjs PAGE_FOLDER HOST_TOOL README OUT_FOLDER
//
// Loads the web page of PAGE_FOLDER in headless Chromium ($CHROMIUM), as a
// user would, and checks what it shows and does against HOST_TOOL, the
// host's own vormikan, and the README: the listing byte for byte, both
// downloads, Copy, the keyboard, no network request and no error, and a
// page without WebAssembly. It saves screenshots at a desktop's and a
// phone's width in OUT_FOLDER, for a person to look at.
//
// Chromium is driven through its DevTools protocol on a pipe
// (--remote-debugging-pipe), so the test needs nothing beyond Node.js.

import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import assert from "node:assert/strict";

const [pageFolder, hostTool, readme, outFolder] = process.argv.slice(2).map((p) => resolve(p));
const chromium = process.env.CHROMIUM || "chromium";
mkdirSync(outFolder, { recursive: true });

const listing = execFileSync(hostTool).toString("latin1");
const sections = listing.slice(listing.indexOf("\n") + 1);

// A static server on the loopback address for the page, where the browser
// treats it as a secure context, as it does for any https host.
const server = createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  const file = name === "/" ? "index.html" : name.slice(1);
  if (file.includes("..") || !readdirSync(pageFolder).includes(file)) {
    response.writeHead(404).end();
    return;
  }
  const type = file.endsWith(".html") ? "text/html" : file.endsWith(".js") ? "text/javascript" : "text/plain";
  response.writeHead(200, { "Content-Type": type }).end(readFileSync(join(pageFolder, file)));
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const httpOrigin = `http://127.0.0.1:${server.address().port}`;

// Chromium with a profile of its own, no network of its own making, and the
// DevTools protocol on its descriptors 3 (in) and 4 (out).
const profile = mkdtempSync(join(tmpdir(), "vormikan-chromium-"));
const flags = [
  "--headless", "--disable-gpu", "--no-first-run", "--no-default-browser-check",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--disable-quic", `--user-data-dir=${profile}`, "--remote-debugging-pipe", "about:blank",
];
// Chromium will not start as root with its sandbox; users are not root.
if (process.getuid?.() === 0) flags.unshift("--no-sandbox");
const browser = spawn(chromium, flags, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
let browserLog = "";
browser.stderr.on("data", (data) => { browserLog += data; });
const deadline = setTimeout(() => {
  console.error("browser_test: no end within 200 seconds\n" + browserLog.slice(-2000));
  browser.kill("SIGKILL");
  process.exit(1);
}, 200000);

let nextId = 1;
const pending = new Map();
const listeners = [];
let buffer = "";
browser.stdio[4].on("data", (data) => {
  buffer += data.toString("utf8");
  let end;
  while ((end = buffer.indexOf("\0")) >= 0) {
    const message = JSON.parse(buffer.slice(0, end));
    buffer = buffer.slice(end + 1);
    if (message.id && pending.has(message.id)) {
      const { resolve: done, reject, method } = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else done(message.result);
    } else if (message.method) {
      for (const listener of listeners) listener(message);
    }
  }
});
function send(method, params = {}, sessionId = undefined) {
  const id = nextId++;
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  return new Promise((done, reject) => pending.set(id, { resolve: done, reject, method }));
}
function waitFor(predicate, what, seconds = 30) {
  return new Promise((done, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${what} within ${seconds} s`)), seconds * 1000);
    listeners.push((message) => {
      if (predicate(message)) { clearTimeout(timer); done(message); }
    });
  });
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A tab, and what it asks of the network and reports as an error.
async function openTab({ withoutWebAssembly = false } = {}) {
  const { targetId } = await send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
  const tab = { sessionId, requests: [], errors: [] };
  listeners.push((message) => {
    if (message.sessionId !== sessionId) return;
    const p = message.params;
    if (message.method === "Network.requestWillBeSent") tab.requests.push(p.request.url);
    if (message.method === "Runtime.exceptionThrown") tab.errors.push(p.exceptionDetails.text + " " + (p.exceptionDetails.exception?.description ?? ""));
    if (message.method === "Runtime.consoleAPICalled" && p.type === "error") tab.errors.push(p.args.map((a) => a.value ?? a.description).join(" "));
    if (message.method === "Log.entryAdded" && p.entry.level === "error") tab.errors.push(p.entry.text);
  });
  for (const domain of ["Page", "Runtime", "Network", "Log"]) await send(`${domain}.enable`, {}, sessionId);
  await send("Emulation.setFocusEmulationEnabled", { enabled: true }, sessionId);
  if (withoutWebAssembly)
    await send("Page.addScriptToEvaluateOnNewDocument", { source: "delete window.WebAssembly;" }, sessionId);
  tab.evaluate = async (expression) => {
    const { result, exceptionDetails } = await send("Runtime.evaluate",
      { expression, awaitPromise: true, returnByValue: true, userGesture: true }, sessionId);
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text} ${exceptionDetails.exception?.description ?? ""}`);
    return result.value;
  };
  tab.open = async (url) => {
    const loaded = waitFor((m) => m.sessionId === sessionId && m.method === "Page.loadEventFired", "load of " + url);
    await send("Page.navigate", { url }, sessionId);
    await loaded;
    for (let i = 0; i < 300; ++i) {
      if (!(await tab.evaluate("document.getElementById('status').textContent")).startsWith("Running")) return;
      await sleep(100);
    }
    throw new Error("the page still says it is running vormikan; errors: " + tab.errors.join(" | "));
  };
  tab.press = async (key) => {
    const keys = {
      Tab: { key: "Tab", code: "Tab", windowsVirtualKeyCode: 9 },
      Enter: { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" },
      Space: { key: " ", code: "Space", windowsVirtualKeyCode: 32, text: " " },
    };
    await send("Input.dispatchKeyEvent", { type: "keyDown", ...keys[key] }, sessionId);
    await send("Input.dispatchKeyEvent", { type: "keyUp", ...keys[key], text: undefined }, sessionId);
  };
  // Tabs from the top of the page to the element with this id.
  tab.tabTo = async (id) => {
    await tab.evaluate("document.activeElement && document.activeElement.blur(), window.focus()");
    for (let i = 0; i < 20; ++i) {
      await tab.press("Tab");
      if ((await tab.evaluate("document.activeElement.id")) === id) return;
    }
    throw new Error(`Tab never reaches #${id}`);
  };
  tab.screenshot = async (name, width, height, mobile) => {
    await send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile }, sessionId);
    await sleep(200);
    const { data } = await send("Page.captureScreenshot", { format: "png" }, sessionId);
    writeFileSync(join(outFolder, name), Buffer.from(data, "base64"));
    return tab.evaluate("document.documentElement.scrollWidth <= window.innerWidth");
  };
  return tab;
}

let failures = 0;
async function check(what, body) {
  try {
    await body();
    console.log(`ok: ${what}`);
  } catch (error) {
    failures++;
    console.error(`FAILED: ${what}: ${error.message}`);
  }
}

const buttons = ["copy", "download-lf", "download-crlf"];
const downloads = mkdtempSync(join(tmpdir(), "vormikan-downloads-"));
// Works the button by the key given and returns the file it downloads.
async function downloadBy(tab, id, key) {
  const folder = join(downloads, id);
  mkdirSync(folder);
  await send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
  const done = waitFor((m) => m.method === "Browser.downloadProgress" && m.params.state === "completed", "download");
  await tab.tabTo(id);
  await tab.press(key);
  await done;
  const files = readdirSync(folder);
  assert.deepEqual(files, ["crc_tables.inc"]);
  return readFileSync(join(folder, files[0])).toString("latin1");
}

try {
  const fileUrl = "file://" + join(pageFolder, "index.html");
  const tab = await openTab();
  await tab.open(fileUrl);

  await check("the page shows the host's listing byte for byte", async () => {
    const shown = await tab.evaluate("document.getElementById('listing').textContent");
    assert.equal(shown.length, listing.length);
    assert.ok(shown === listing, "the listing shown differs from the host's");
    assert.equal(await tab.evaluate("document.getElementById('status').textContent"),
      `vormikan wrote ${listing.length} characters and ended with status 0.`);
  });

  await check("the page names the version and every model of the README", async () => {
    const version = readFileSync(join(resolve(readme, ".."), "CHANGELOG"), "latin1").match(/^vormikan \(([^)]+)\)/)[1];
    assert.match(await tab.evaluate("document.querySelector('h1').textContent"), new RegExp(`vormikan ${version.replace(".", "\\.")}$`));
    const rows = [...readFileSync(readme, "utf8").matchAll(/^\| `(crc\d+_table)` \| ([A-Z0-9/-]+)[^|]*\| \d+ \| `(\w+)` \| `(\w+)` \| `(\w+)` \|$/gm)]
      .map((m) => m.slice(1).join(" "));
    assert.equal(rows.length, 6);
    const shown = await tab.evaluate("[...document.querySelectorAll('tbody tr')].map((r) => [...r.cells].map((c) => c.textContent).join(' '))");
    assert.deepEqual(shown, rows);
    const links = await tab.evaluate("[...document.querySelectorAll('a')].map((a) => a.getAttribute('href'))");
    assert.ok(links.includes("LICENSE.txt"), "no link to the licence");
    assert.ok(links.some((href) => /^https?:/.test(href)), "no link to the source");
  });

  await check("Tab reaches every button, in order", async () => {
    await tab.evaluate("window.focus()");
    const reached = [];
    for (let i = 0; i < 20 && reached.length < buttons.length; ++i) {
      await tab.press("Tab");
      const id = await tab.evaluate("document.activeElement.tagName === 'BUTTON' ? document.activeElement.id : ''");
      if (id && !reached.includes(id)) reached.push(id);
    }
    assert.deepEqual(reached, buttons);
    assert.ok(await tab.evaluate(`[...document.querySelectorAll('button')].every((b) => b.type === 'button')`));
    // Focus shows: the focused button has an outline.
    assert.notEqual(await tab.evaluate("getComputedStyle(document.activeElement).outlineStyle"), "none");
  });

  await check("Enter on the download button gives the listing without its banner, with LF", async () => {
    const file = await downloadBy(tab, "download-lf", "Enter");
    assert.ok(file === sections, "the download is not the listing without its first line");
  });

  await check("Space on the DOS download gives the same with CR LF", async () => {
    const file = await downloadBy(tab, "download-crlf", "Space");
    assert.ok(file === sections.replace(/\n/g, "\r\n"), "the download is not the banner-less listing with CR LF");
  });

  await check("the desktop and the phone screenshots, with no sideways scrolling on a phone", async () => {
    assert.ok(await tab.screenshot("web-desktop.png", 1280, 900, false));
    assert.ok(await tab.screenshot("web-phone.png", 390, 844, true), "the page is wider than a phone");
  });

  await check("the page from file:// asks for nothing but its own files, and logs no error", async () => {
    assert.deepEqual(tab.errors, []);
    const own = tab.requests.filter((url) => !url.startsWith("file://") && !url.startsWith("data:") && !url.startsWith("blob:"));
    assert.deepEqual(own, []);
  });

  await check("Enter on Copy puts the whole listing on the clipboard", async () => {
    const hosted = await openTab();
    await send("Browser.grantPermissions", { origin: httpOrigin, permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
    await hosted.open(httpOrigin + "/");
    await hosted.tabTo("copy");
    await hosted.press("Enter");
    for (let i = 0; i < 50 && !/clipboard/.test(await hosted.evaluate("document.getElementById('status').textContent")); ++i)
      await sleep(100);
    assert.match(await hosted.evaluate("document.getElementById('status').textContent"), /on the clipboard/);
    const copied = await hosted.evaluate("navigator.clipboard.readText()");
    assert.ok(copied === listing, "the clipboard does not hold the listing");
    assert.deepEqual(hosted.errors, []);
    assert.deepEqual(hosted.requests.filter((url) => !url.startsWith(httpOrigin) && !url.startsWith("data:")), []);
  });

  await check("a failed run shows its status and message, and offers no download", async () => {
    // The page with a stand-in for the tool that fails as a full disk
    // makes it fail: part of the listing, the message, status 1.
    const failing = mkdtempSync(join(tmpdir(), "vormikan-failing-page-"));
    try {
      writeFileSync(join(failing, "index.html"), readFileSync(join(pageFolder, "index.html")));
      writeFileSync(join(failing, "vormikan.js"), `function createVormikan(module) {
        module.FS = { init: function (input, output, error) {
          for (const c of "VORMIKAN 1") output(c.charCodeAt(0));
          for (const c of "vormikan: write error: No space left on device\\n") error(c.charCodeAt(0));
        } };
        module.preRun.forEach(function (f) { f(module); });
        module.onExit(1);
        return Promise.resolve(module);
      }`);
      const broken = await openTab();
      await broken.open("file://" + join(failing, "index.html"));
      assert.equal(await broken.evaluate("document.getElementById('status').textContent"),
        "vormikan ended with status 1: vormikan: write error: No space left on device.");
      assert.ok(await broken.evaluate("[...document.querySelectorAll('button')].every((b) => b.disabled)"));
    } finally {
      rmSync(failing, { recursive: true, force: true });
    }
  });

  await check("without WebAssembly the page says so", async () => {
    const bare = await openTab({ withoutWebAssembly: true });
    await bare.open(fileUrl);
    assert.match(await bare.evaluate("document.getElementById('status').textContent"), /WebAssembly/);
    assert.ok(await bare.evaluate("document.getElementById('copy').disabled"));
  });
} catch (error) {
  failures++;
  console.error(`FAILED: ${error.stack}\n${browserLog.slice(-2000)}`);
} finally {
  clearTimeout(deadline);
  const exited = new Promise((done) => browser.once("exit", done));
  send("Browser.close").catch(() => {});
  await Promise.race([exited, sleep(5000)]);
  browser.kill("SIGKILL");
  server.close();
  rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  rmSync(downloads, { recursive: true, force: true, maxRetries: 5 });
}
console.log(failures === 0 ? "browser_test: every case passed" : `browser_test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
