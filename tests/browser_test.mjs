// browser_test.mjs GROUP PAGE_FOLDER HOST_TOOL SOURCE OUT_FOLDER
//
// Loads the web page of PAGE_FOLDER in headless Chromium ($CHROMIUM),
// driven by puppeteer-core ($PUPPETEER, its folder), as a user would, and
// checks what it shows and does against HOST_TOOL, the host's own
// vormikan, and the project's files in SOURCE (the README, the CHANGELOG,
// the NASM macro). GROUP picks the cases:
//
//   page        the listing with scripts on and off, no layout shift and
//               nothing that moves, both files' links, Copy, the usage,
//               the keyboard, a phone's width, contrast, no request
//               outside the page's folder and no error, a failed run, a
//               run that differs, a missing vormikan.js, a damaged
//               WebAssembly, no WebAssembly
//   axe         axe-core ($AXE_CORE, its axe.min.js) in light and dark
//   print       Chromium's PDF of the page, read with pdftotext ($PDFTOTEXT)
//   lighthouse  Lighthouse ($LIGHTHOUSE, its folder), on a phone and a
//               desktop
//
// Every group ends with what Chromium's NetLog holds: the page asked for
// nothing outside its folder, and Chromium connected to no address but the
// loopback, whatever it asked for of its own. Screenshots and the PDF go
// to OUT_FOLDER, for a person to look at. Where Chromium cannot start its
// sandbox (a user who is not root, without user namespaces or Debian's
// chromium-sandbox), the test is skipped: status 77, with the reason.
//
// Everything a run makes lies in one folder of its own, vormikan-chromium-*
// under the temporary folder: Chromium's profile, home and temporary
// files, the downloads, the NetLog and the pages the tests write. It goes
// whenever the process ends, by a failure or a timeout too.

import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import assert from "node:assert/strict";
import { fileURLToPath, pathToFileURL } from "node:url";

const [group, ...paths] = process.argv.slice(2);
const [pageFolder, hostTool, source, outFolder] = paths.map((p) => resolve(p));
if (!["page", "axe", "print", "lighthouse"].includes(group) || !outFolder) {
  console.error("usage: browser_test.mjs page|axe|print|lighthouse PAGE_FOLDER HOST_TOOL SOURCE OUT_FOLDER");
  process.exit(2);
}
mkdirSync(outFolder, { recursive: true });
const seconds = Number(process.env.BROWSER_TEST_SECONDS || 200);
const puppeteer = (await import(pathToFileURL(join(process.env.PUPPETEER, "lib/esm/puppeteer/puppeteer-core.js")))).default;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// lastLines(TEXT, N): the last N lines of TEXT, for a message.
const lastLines = (text, n = 15) => text.trimEnd().split("\n").slice(-n).join("\n");
const scratch = mkdtempSync(join(tmpdir(), "vormikan-chromium-"));
const netLog = join(scratch, "netlog.json");
let browser = null;
let chromiumLog = "";
process.on("exit", () => {
  // Chromium runs in a process group of its own, its helpers with it.
  const pid = browser?.process()?.pid;
  if (pid) try { process.kill(-pid, "SIGKILL"); } catch {}
  rmSync(scratch, { recursive: true, force: true, maxRetries: 5 });
});
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) process.on(signal, () => process.exit(1));

const listing = execFileSync(hostTool).toString("latin1");
const sections = listing.slice(listing.indexOf("\n") + 1);
// The two files the page links to, as coreutils and dos2unix make them
// from the host's listing: tail from line 2 on, then unix2dos for CR LF.
const files = [
  { id: "file-lf", name: "crc_tables.inc", ends: "LF" },
  { id: "file-crlf", name: "CRCTABS.INC", ends: "CR LF" },
];
let expectedFiles = null;
function expectedText(file) {
  if (!expectedFiles) {
    const lf = execFileSync("tail", ["-n", "+2"], { input: execFileSync(hostTool) });
    const crlf = execFileSync(process.env.UNIX2DOS, ["--quiet"], { input: lf });
    expectedFiles = { "crc_tables.inc": lf.toString("latin1"), "CRCTABS.INC": crlf.toString("latin1") };
  }
  return expectedFiles[file.name];
}
const readme = readFileSync(join(source, "README.md"), "utf8");
// The version as dpkg reads the CHANGELOG, a Debian changelog.
const changelogVersion = () => execFileSync(process.env.DPKG_PARSECHANGELOG, ["-l", join(source, "CHANGELOG"), "-S", "Version"],
  { env: { ...process.env, LC_ALL: "C" } }).toString("utf8").trim();
// A file's URL, every character of its path that a URL takes for its own
// (a space, "#", "%", a letter beyond ASCII) escaped.
const fileUrl = (folder, file = "index.html") => pathToFileURL(join(folder, file)).href;

// A static server on the loopback address for the page, where the browser
// treats it as a secure context, as it does for any https host. What else
// reaches it is answered 404 and noted: Chromium's own requests (see
// startChromium), Lighthouse's look for a robots.txt, or a fault of the
// page's, which the NetLog's check names.
const notServed = [];
const types = { html: "text/html", js: "text/javascript", gz: "application/gzip" };
const server = createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  const file = name === "/" ? "index.html" : name.slice(1);
  if (file.includes("/") || !readdirSync(pageFolder).includes(file)) {
    notServed.push(`${request.method} ${name}`);
    response.writeHead(404).end();
    return;
  }
  const type = types[file.split(".").pop()] ?? "text/plain";
  response.writeHead(200, { "Content-Type": type }).end(readFileSync(join(pageFolder, file)));
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const httpOrigin = `http://127.0.0.1:${server.address().port}`;

setTimeout(() => {
  console.error(`FAILED: browser_test: no end within ${seconds} seconds\n${lastLines(chromiumLog)}`);
  process.exit(1);
}, seconds * 1000).unref();

// startChromium(PATH): Chromium started by puppeteer and answering, or an
// error that says "Chromium did not start", why, and the last lines it
// wrote to standard error; where those say it has no sandbox to start,
// the error's sandbox is true. It reaches no host but the loopback server:
// every name resolves to nothing but 127.0.0.1, and the requests of its
// own that no switch turns off in this version (an on-demand component
// install, Google accounts' ListAccounts) go to that server instead;
// another version may ask for others, which then reach nothing. Its
// DevTools port, on the loopback, is Lighthouse's way in.
async function startChromium(path) {
  const home = join(scratch, "home");
  const temporary = join(scratch, "tmp");
  mkdirSync(temporary);
  mkdirSync(home);
  // Beside puppeteer's own (no first run, no background networking, no
  // sync, no extensions, no crash reports, among others).
  const flags = [
    "--disable-gpu", "--no-default-browser-check", "--disable-component-update",
    "--disable-domain-reliability", "--no-pings", "--safebrowsing-disable-auto-update", "--disable-quic",
    "--disable-features=NetworkTimeServiceQuerying,Translate,MediaRouter,OptimizationHints",
    "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
    `--component-updater=url-source=${httpOrigin}/chromium-component-update`,
    `--gaia-url=${httpOrigin}`, `--log-net-log=${netLog}`,
  ];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) flags.unshift("--no-sandbox");
  let started;
  try {
    started = await puppeteer.launch({
      executablePath: path, headless: true, args: flags, userDataDir: join(scratch, "profile"),
      // Scrollbars take their room, as in a user's Chromium.
      ignoreDefaultArgs: ["--hide-scrollbars"], defaultViewport: null, timeout: 30000,
      handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false,
      // Chromium writes some things under HOME whatever its profile folder
      // (crash reports in ~/.config, dconf's cache in ~/.cache): a home of
      // the test's own keeps them in its folder.
      env: { ...process.env, TMPDIR: temporary, HOME: home, XDG_CONFIG_HOME: join(home, ".config"),
             XDG_CACHE_HOME: join(home, ".cache"), XDG_DATA_HOME: join(home, ".local/share") },
    });
  } catch (error) {
    // puppeteer's message: its own first line, then what Chromium wrote to
    // standard error, then a line that sends the reader to its site.
    const [first, ...rest] = error.message.split("\n");
    const words = rest.join("\n").replace(/\n*TROUBLESHOOTING:[^\n]*\s*$/, "");
    const why = /^Failed to launch the browser process!/.test(first)
      ? "it ended before it answered" : first.replace(/[.!]$/, "");
    const failure = new Error(`Chromium did not start: ${why}. Its last words:\n${lastLines(words) || "(none)"}`);
    failure.sandbox = /No usable sandbox!/.test(words);
    throw failure;
  }
  started.process().stderr?.on("data", (data) => { chromiumLog += data; });
  return started;
}

// netLogRequests(FILE): what Chromium's NetLog records it asked for and
// where it went: the URL of every request it started (urls), of those a
// document started (pageUrls: their initiator is the document's origin),
// every host it resolved (hosts), and every address it connected to
// (addresses: a TCP connection's, or a UDP socket's that sent anything; a
// UDP socket that only connects, as Chromium's test of whether it can
// reach IPv6 does, sends nothing). A log cut short (Chromium killed) is
// read as far as it goes.
function netLogRequests(file) {
  let text = readFileSync(file, "utf8").trimEnd();
  let log;
  try {
    log = JSON.parse(text);
  } catch {
    log = JSON.parse(text.replace(/,$/, "") + "]}");
  }
  const names = Object.fromEntries(Object.entries(log.constants.logEventTypes).map(([name, id]) => [id, name]));
  const urls = new Set();
  const pageUrls = new Set();
  const hosts = new Set();
  const addresses = new Set();
  const udp = new Map();
  for (const event of log.events) {
    const type = names[event.type];
    const p = event.params ?? {};
    if (type === "URL_REQUEST_START_JOB" && p.url) {
      urls.add(p.url);
      if (p.initiator && p.initiator !== "not an origin") pageUrls.add(p.url);
    }
    if ((type === "HOST_RESOLVER_MANAGER_REQUEST" || type === "HOST_RESOLVER_MANAGER_JOB") && p.host) hosts.add(p.host);
    if (type === "DNS_TRANSACTION" && p.hostname) hosts.add("dns:" + p.hostname);
    if (type === "TCP_CONNECT_ATTEMPT" && p.address) addresses.add(p.address);
    if (type === "TCP_CONNECT" && p.remote_address) addresses.add(p.remote_address);
    if (type === "UDP_CONNECT" && p.address) udp.set(event.source.id, p.address);
    if (type === "UDP_BYTES_SENT") addresses.add(p.address ?? udp.get(event.source.id) ?? "a UDP address not logged");
  }
  return { urls: [...urls], pageUrls: [...pageUrls], hosts: [...hosts], addresses: [...addresses] };
}

// openTab(OPTIONS): a new tab, with what it asks of the network and
// reports as an error; tabs lists every one. OPTIONS: width, height and
// mobile (the viewport), colorScheme ("light" or "dark"), scripts (false:
// the page's scripts off from before it is parsed, as in a browser whose
// scripts are off) and beforeLoad (a script run before each page's own).
const tabs = [];
async function openTab(options = {}) {
  const { width = 1280, height = 900, mobile = false, colorScheme = "light", scripts = true } = options;
  const page = await browser.newPage();
  const tab = { page, requests: [], errors: [] };
  tabs.push(tab);
  page.on("request", (request) => tab.requests.push(request.url()));
  page.on("pageerror", (error) => tab.errors.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") tab.errors.push(message.text()); });
  // A headless tab has no focus of its own: :focus-visible and the focus
  // ring need it.
  await (await page.createCDPSession()).send("Emulation.setFocusEmulationEnabled", { enabled: true });
  await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile: mobile });
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: colorScheme }]);
  if (!scripts) await page.setJavaScriptEnabled(false);
  if (options.beforeLoad) await page.evaluateOnNewDocument(options.beforeLoad);

  tab.evaluate = (expression) => page.evaluate(expression);
  tab.status = () => tab.evaluate("document.getElementById('status').textContent");
  // Loads URL and, with scripts on, waits until the page's run has ended:
  // until the status no longer says it is running (unless waitForRun is
  // false).
  tab.open = async (url, { waitForRun = true } = {}) => {
    await page.goto(url, { waitUntil: "load" });
    if (!scripts || !waitForRun) return;
    for (let i = 0; i < 300; ++i) {
      if (!/^Running/.test(await tab.status())) return;
      await sleep(100);
    }
    throw new Error("the page still says it is running vormikan; errors: " + tab.errors.join(" | "));
  };
  tab.press = (key) => page.keyboard.press(key);
  // Tabs from the top of the page to the element with this id.
  tab.tabTo = async (id) => {
    await tab.evaluate("document.activeElement && document.activeElement.blur(), window.focus()");
    for (let i = 0; i < 20; ++i) {
      await tab.press("Tab");
      if ((await tab.evaluate("document.activeElement.id")) === id) return;
    }
    throw new Error(`Tab never reaches #${id}`);
  };
  tab.screenshot = async () => {
    await sleep(100);
    return page.screenshot({ type: "png", captureBeyondViewport: false });
  };
  return tab;
}
// The browser's own commands that puppeteer has no call for (a permission
// denied, downloads into a folder with their progress).
let browserSession = null;
// The clipboard's permissions for the loopback server's page.
const allowClipboard = () => browser.defaultBrowserContext().overridePermissions(httpOrigin,
  ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
const resetPermissions = () => browser.defaultBrowserContext().clearPermissionOverrides();
const denyClipboard = () => browserSession.send("Browser.setPermission",
  { origin: httpOrigin, permission: { name: "clipboard-write" }, setting: "denied" });

// What the page's status, listing and actions say, in one look: the
// details of the run are what "About this browser's run" holds.
const pageState = `(() => {
  const listing = document.getElementById("listing");
  const mark = document.getElementById("listing-mark");
  const written = document.getElementById("run-listing");
  return {
    status: document.getElementById("status").textContent,
    problem: document.getElementById("status").classList.contains("problem"),
    listing: listing.textContent,
    mark: mark.hidden ? "" : mark.textContent,
    details: document.getElementById("run-what").textContent,
    written: written.hidden ? null : written.textContent,
    actions: [...document.querySelectorAll(".actions > *")].map((e) =>
      e.nodeName === "A" ? e.getAttribute("href") + (e.hasAttribute("download") ? " download" : "")
                         : e.textContent + (e.disabled ? " disabled" : "")),
  };
})()`;
// Copy and the two links, as pageState gives them where every one works.
const actionsThatWork = ["Copy the tables", "crc_tables.inc download", "CRCTABS.INC download"];

// variant(NAME, SCRIPT): the page in a folder of its own, with the two
// files it links to, and SCRIPT as its vormikan.js, or none where SCRIPT
// is null.
// The copies lie in a folder whose name holds a space, a "[1]" and a letter
// beyond ASCII, as a user's folder may, which a file:// URL escapes.
const pagesFolder = join(scratch, "pages [1] é");
function variant(name, script) {
  const folder = join(pagesFolder, name);
  mkdirSync(folder, { recursive: true });
  for (const file of ["index.html", ...files.map((f) => f.name)])
    writeFileSync(join(folder, file), readFileSync(join(pageFolder, file)));
  if (script !== null) writeFileSync(join(folder, "vormikan.js"), script);
  return folder;
}
// A stand-in for the tool that writes OUT, then ERR on standard error, and
// ends with STATUS, through the same runtime calls as the real one.
const standIn = (out, err, status) => `function createVormikan(module) {
  module.FS = { init: function (input, output, error) {
    for (const c of ${JSON.stringify(out)}) output(c.charCodeAt(0));
    for (const c of ${JSON.stringify(err)}) error(c.charCodeAt(0));
  } };
  module.preRun.forEach(function (f) { f(module); });
  module.onExit(${status});
  return Promise.resolve(module);
}`;

// Colours as getComputedStyle gives them, and WCAG's contrast ratio.
function rgb(css) {
  const [r, g, b, a = 1] = css.match(/rgba?\(([^)]*)\)/)[1].split(/[\s,/]+/).filter(Boolean).map(Number);
  return { r, g, b, a };
}
function contrast(first, second) {
  const channel = (c) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  const luminance = (c) => 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  const [light, dark] = [luminance(rgb(first)), luminance(rgb(second))].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// A vormikan.js whose run never ends, for the page as it is while it runs.
const neverEnds = "function createVormikan() { return new Promise(function () {}); }";
// The page's own vormikan.js with its WebAssembly damaged: the version
// after the magic number "\\0asm" says FEh.
function damagedScript() {
  const script = readFileSync(join(pageFolder, "vormikan.js"), "latin1");
  const [, before, data, after] = script.match(/^([\s\S]*data:application\/octet-stream;base64,)([A-Za-z0-9+/=]+)([\s\S]*)$/);
  const wasm = Buffer.from(data, "base64");
  assert.equal(wasm.subarray(0, 5).toString("latin1"), "\0asm\x01", "vormikan.js holds no WebAssembly of version 1");
  wasm[4] = 0xfe;
  return before + wasm.toString("base64") + after;
}

// Works the element with this id by the key given and returns the file it
// downloads, its name and its text.
async function downloadBy(tab, id, key) {
  const folder = join(scratch, "downloads", id);
  mkdirSync(folder, { recursive: true });
  await browserSession.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
  const done = new Promise((finished, failed) => {
    const timer = setTimeout(() => failed(new Error("no download within 30 s")), 30000);
    const progress = (event) => {
      if (event.state !== "completed") return;
      clearTimeout(timer);
      browserSession.off("Browser.downloadProgress", progress);
      finished();
    };
    browserSession.on("Browser.downloadProgress", progress);
  });
  // Where working the element fails first, that is the failure to tell.
  done.catch(() => {});
  if (key) {
    await tab.tabTo(id);
    await tab.press(key);
  } else {
    await tab.evaluate(`document.querySelector(${JSON.stringify(id)}).click()`);
  }
  await done;
  const files = readdirSync(folder);
  assert.equal(files.length, 1, `the download made ${files.join(", ")}`);
  return { name: files[0], text: readFileSync(join(folder, files[0])).toString("latin1") };
}

// The code blocks of the README in one language, as the page shows them.
const readmeBlocks = (language) =>
  [...readme.matchAll(new RegExp("\\n```" + language + "\\n([\\s\\S]*?)\\n```\\n", "g"))].map((m) => m[1]);

// The run here waits for two frames before it starts, so that it ends after
// the page has been painted, as on a slow machine: a layout shift it causes
// is then one that a user would see.
const runAfterPaint = `(() => {
  let run;
  Object.defineProperty(window, "createVormikan", { configurable: true,
    get() { return run; },
    set(real) {
      run = (module) => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))
        .then(() => real(module));
    } });
})()`;
const layoutShift = `new Promise((done) => {
  let total = 0;
  const moved = [];
  const observer = new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.hadRecentInput) continue;
      total += entry.value;
      for (const source of entry.sources) moved.push(source.node ? source.node.nodeName + "#" + (source.node.id || "") : "?");
    }
  });
  observer.observe({ type: "layout-shift", buffered: true });
  setTimeout(() => { observer.disconnect(); done({ total, moved }); }, 500);
})`;

// Where each element of the page is, in the page's coordinates, by its
// path from the body (names, ids and places): every element that is
// shown (not what a closed details holds, which Chromium lays out but
// hides), but what the status holds, whose words change while the status
// keeps its box.
const boxes = `(() => {
  const found = {};
  const walk = (parent, path) => [...parent.children].forEach((e, i) => {
    const at = path + "/" + e.nodeName.toLowerCase() + (e.id ? "#" + e.id : "") + "[" + i + "]";
    if (e.checkVisibility() && e.getClientRects().length) {
      const r = e.getBoundingClientRect();
      found[at] = [r.left + scrollX, r.top + scrollY, r.width, r.height].map((v) => Math.round(v * 100) / 100);
    }
    if (e.id !== "status") walk(e, at);
  });
  walk(document.body, "body");
  return found;
})()`;
// moved(BEFORE, AFTER): the elements that both show, in another place or
// of another size, with both boxes: the first five of them in the page's
// order, which are the first to move, and how many more.
function moved(before, after) {
  const lines = Object.keys(before).filter((at) => at in after && before[at].some((v, i) => v !== after[at][i]))
    .map((at) => `${at}: ${before[at]} -> ${after[at]}`);
  return lines.length > 5 ? [...lines.slice(0, 5), `and ${lines.length - 5} more`] : lines;
}

// What a phone's width shows: the page is no wider than the screen, and
// nothing but the listing scrolls sideways.
const sideways = `(() => {
  const width = document.documentElement.clientWidth;
  const outside = [...document.querySelectorAll("body *")]
    .filter((e) => !e.closest("#listing, #run-listing") && e.getClientRects().length &&
                   e.getBoundingClientRect().right > width + 0.5)
    .map((e) => e.nodeName + "#" + e.id);
  const scrolling = [...document.querySelectorAll("*")]
    .filter((e) => e.scrollWidth > e.clientWidth + 1 && /auto|scroll/.test(getComputedStyle(e).overflowX))
    .map((e) => e.id || e.nodeName);
  const oneLine = (e) => { const r = document.createRange(); r.selectNodeContents(e); return r.getClientRects().length === 1; };
  return {
    pageWidth: document.documentElement.scrollWidth, width, outside, scrolling,
    brokenNames: [...document.querySelectorAll("tbody th")].filter((e) => !oneLine(e)).map((e) => e.textContent),
    brokenButtons: [...document.querySelectorAll(".actions > *")].filter((e) => !oneLine(e)).map((e) => e.textContent),
    shadows: getComputedStyle(document.getElementById("listing")).backgroundImage.includes("radial-gradient"),
  };
})()`;

let mainTab = null;
const main = async () => {
  if (!mainTab) {
    mainTab = await openTab();
    await mainTab.open(fileUrl(pageFolder));
  }
  return mainTab;
};
const failedPage = () => variant("failing",
  standIn("VORMIKAN 1", "vormikan: write error: No space left on device\n", 1));
let lfDownload = null;

const cases = [];
const test = (caseGroup, what, body) => cases.push({ group: caseGroup, what, body });

test("page", "the page shows the host's listing byte for byte, and the run here confirms it", async () => {
  const state = await (await main()).evaluate(pageState);
  assert.equal(state.listing.length, listing.length);
  assert.ok(state.listing === listing, "the listing shown differs from the host's");
  assert.equal(state.status, `Confirmed: vormikan ran in this browser and wrote the same ${listing.length} characters, with status 0.`);
  assert.equal(state.details, `vormikan.js ran as WebAssembly, ended with status 0 and wrote ${listing.length} characters: the listing below, character for character.`);
  assert.deepEqual([state.problem, state.mark, state.written, state.actions], [false, "", null, actionsThatWork]);
});

// With scripts off from before the page is parsed, as in a browser whose
// scripts are off, so that the page's <noscript> applies: what a user sees
// is what is rendered, not what the document holds.
const visible = `(() => {
  const shown = (e) => e.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true }) &&
                       e.getClientRects().length > 0;
  return {
    listing: shown(document.getElementById("listing")),
    noscript: [...document.querySelectorAll("#without-scripts")].filter(shown).map((e) => e.textContent.replace(/\\s+/g, " ")),
    links: [...document.querySelectorAll(".actions a")].filter(shown).map((a) => a.getAttribute("href") + (a.hasAttribute("download") ? " download" : "")),
    needingScripts: [...document.querySelectorAll("button, #status, #run-details, .needs-script")].filter(shown).map((e) => e.nodeName + "#" + e.id),
    text: document.body.innerText,
  };
})()`;
test("page", "with scripts off the page shows exactly the listing and the two files' links, says what it is, and shows nothing that needs scripts", async () => {
  const tab = await openTab({ scripts: false });
  await tab.open(fileUrl(pageFolder));
  const state = await tab.evaluate(visible);
  assert.ok(await tab.evaluate(`document.getElementById("listing").textContent`) === listing, "the listing differs from the host's");
  assert.ok(state.listing, "the listing is not shown");
  assert.ok(state.text.includes(listing.split("\n")[4]), "the page's text does not show the listing");
  assert.deepEqual(state.noscript, ["The listing below is vormikan's output, as the build wrote it. Copy needs JavaScript; the two files do not."]);
  assert.deepEqual(state.links, ["crc_tables.inc download", "CRCTABS.INC download"]);
  assert.deepEqual(state.needingScripts, []);
  assert.doesNotMatch(state.text, /Running|Confirmed|this browser's run|Copy gives/);
});

for (const [width, height, mobile] of [[1280, 900, false], [390, 844, true], [320, 640, true]]) {
  test("page", `no layout shift when the run ends, ${width} px wide`, async () => {
    const tab = await openTab({ width, height, mobile, beforeLoad: runAfterPaint });
    await tab.open(fileUrl(pageFolder));
    assert.match(await tab.status(), /^Confirmed/);
    const shift = await tab.evaluate(layoutShift);
    assert.deepEqual(shift, { total: 0, moved: [] });
  });
}

// The catalogue of CRC models that the tests hold every text to, a model a
// line: "table name init xorout check" ($VORMIKAN_CATALOGUE prints it).
const catalogue = () => execFileSync(process.env.VORMIKAN_CATALOGUE).toString("latin1").trim().split("\n");

test("page", "the page names the version and every model of the catalogue, and links only to files beside it", async () => {
  const tab = await main();
  const version = changelogVersion();
  assert.match(await tab.evaluate("document.querySelector('h1').textContent"), new RegExp(`vormikan ${version.replace(".", "\\.")}$`));
  const rows = catalogue();
  assert.equal(rows.length, 6);
  const shown = await tab.evaluate("[...document.querySelectorAll('tbody tr')].map((r) => [...r.cells].map((c) => c.textContent).join(' '))");
  assert.deepEqual(shown, rows);
  const links = await tab.evaluate("[...document.querySelectorAll('a')].map((a) => a.getAttribute('href'))");
  const beside = readdirSync(pageFolder);
  for (const file of ["LICENSE.txt", `vormikan-${version}.tar.gz`, "include_masm_tables.inc", "fasm_masm_label.inc", "crc_tables.inc", "CRCTABS.INC"])
    assert.ok(links.includes(file) && beside.includes(file), `no link to ${file} beside the page`);
  assert.deepEqual(links.filter((href) => !beside.includes(href)), []);
  assert.ok(!readFileSync(join(pageFolder, "index.html"), "latin1").includes("example.org"), "the page names example.org");
});

test("page", "the page shows MASM and NASM usage, the NASM macro, both byte loops in both syntaxes and the six check values", async () => {
  const tab = await main();
  const blocks = await tab.evaluate("[...document.querySelectorAll('pre code')].map((c) => c.textContent)");
  const wanted = [...readmeBlocks("asm"), ...readmeBlocks("nasm"), ...readmeBlocks("fasm")];
  assert.equal(wanted.length, 8, "the README has not three asm blocks, three nasm blocks and two fasm blocks");
  for (const block of wanted) assert.ok(blocks.includes(block), `the page lacks the README's block:\n${block}`);
  const text = await tab.evaluate("document.body.innerText");
  assert.match(text, /include CRCTABS\.INC/);
  for (const loop of ["crc16_table[bx]", "word ptr crc32_table[bx + 2]", "[crc16_table + bx]", "[crc32_table + bx + 2]"])
    assert.ok(text.includes(loop), `the page lacks ${loop}`);
  const checks = catalogue().map((line) => line.split(" ")[4]);
  assert.equal(checks.length, 6);
  const shownChecks = await tab.evaluate("[...document.querySelectorAll('tbody td[data-label=\"check value\"]')].map((c) => c.textContent)");
  assert.deepEqual(shownChecks, checks);
  assert.ok(await tab.evaluate("document.querySelector('a[href=\"include_masm_tables.inc\"]').hasAttribute('download')"));
  assert.ok(readFileSync(join(pageFolder, "include_masm_tables.inc")).equals(readFileSync(join(source, "nasm/include_masm_tables.inc"))),
    "the page's include_masm_tables.inc is not the project's");
});

test("page", "Tab reaches the run's details, Copy, both files' links, then the listing, in order, each with a visible focus ring", async () => {
  const tab = await main();
  await tab.evaluate("document.activeElement && document.activeElement.blur(), window.focus()");
  const reached = [];
  for (let i = 0; i < 20 && reached.length < 5; ++i) {
    await tab.press("Tab");
    const focus = await tab.evaluate(`(() => { const e = document.activeElement, s = getComputedStyle(e);
      return { id: e.id || e.nodeName.toLowerCase(), ring: s.outlineStyle + " " + s.outlineWidth }; })()`);
    if (focus.id !== "body" && !reached.some((r) => r.id === focus.id)) reached.push(focus);
  }
  assert.deepEqual(reached, ["summary", "copy", "file-lf", "file-crlf", "listing"].map((id) => ({ id, ring: "solid 3px" })));
  assert.ok(await tab.evaluate(`[...document.querySelectorAll('button')].every((b) => b.type === 'button')`));
});

// Each file over the test's loopback server, from the page's folder, with
// scripts on (the first) and off: Enter on its link downloads it, under its
// own name, byte for byte.
for (const scripts of [true, false]) {
  for (const file of files) {
    test("page", `Enter on the link to ${file.name}, scripts ${scripts ? "on" : "off"}, downloads it: the listing from line 2 on, with ${file.ends}`, async () => {
      const hosted = await openTab({ scripts });
      await hosted.open(httpOrigin + "/");
      const got = await downloadBy(hosted, file.id, "Enter");
      assert.equal(got.name, file.name);
      if (file.ends === "CR LF") assert.match(got.name, /^[A-Z0-9_]{1,8}\.[A-Z0-9_]{1,3}$/, "the DOS file's name is not 8.3");
      assert.ok(got.text === expectedText(file), `${file.name} is not the listing from line 2 on with ${file.ends}`);
      if (scripts && file.name === "crc_tables.inc") lfDownload = got;
    });
  }
}

// From file://, where Chromium does not honour "download" (the page has
// no origin of its own to share with the file), a link shows its file: the
// page whose run failed, scripts off too, gives each byte for byte.
for (const scripts of [true, false]) {
  test("page", `from file://, scripts ${scripts ? "on" : "off"}, after a failed run, each link gives its file byte for byte`, async () => {
    const folder = failedPage();
    for (const file of files) {
      const tab = await openTab({ scripts });
      await tab.open(fileUrl(folder));
      await tab.tabTo(file.id);
      const [response] = await Promise.all([tab.page.waitForNavigation({ waitUntil: "load" }), tab.press("Enter")]);
      const url = fileUrl(folder, file.name);
      assert.ok(response?.url() === url, `no response for ${url}; the tab asked for ${tab.requests.join(", ")}`);
      const text = (await response.buffer()).toString("latin1");
      assert.ok(text === expectedText(file), `${file.name} is not the listing from line 2 on with ${file.ends}`);
    }
  });
}

for (const colorScheme of ["light", "dark"]) {
  test("page", `${colorScheme}: screenshots at 1280, 390 and 320 px; on a phone nothing but the listing scrolls sideways`, async () => {
    for (const [width, height, mobile] of [[1280, 900, false], [390, 844, true], [320, 640, true]]) {
      const tab = await openTab({ width, height, mobile, colorScheme });
      await tab.open(fileUrl(pageFolder));
      writeFileSync(join(outFolder, `web-${width}-${colorScheme}.png`), await tab.screenshot());
      const shown = await tab.evaluate(sideways);
      const where = `at ${width} px`;
      assert.ok(shown.pageWidth <= shown.width, `the page is ${shown.pageWidth} px wide ${where}`);
      assert.deepEqual(shown.outside, [], `wider than the screen ${where}`);
      assert.deepEqual(shown.scrolling, mobile ? ["listing"] : [], `what scrolls sideways ${where}`);
      assert.deepEqual([shown.brokenNames, shown.brokenButtons], [[], []], `broken over lines ${where}`);
      assert.ok(shown.shadows, `the listing has no sign that it scrolls ${where}`);
      await tab.evaluate("window.scrollTo(0, document.getElementById('models').offsetTop)");
      writeFileSync(join(outFolder, `web-${width}-${colorScheme}-models.png`), await tab.screenshot());
    }
  });
}

test("page", "at 320 px the models are still a table of six rows, to a screen reader", async () => {
  const tab = await openTab({ width: 320, height: 640, mobile: true });
  await tab.open(fileUrl(pageFolder));
  const roles = [];
  const walk = (node) => { roles.push(node.role); (node.children ?? []).forEach(walk); };
  walk(await tab.page.accessibility.snapshot({ interestingOnly: false }));
  const count = (role) => roles.filter((r) => r === role).length;
  assert.deepEqual(["table", "columnheader", "rowheader", "cell"].map(count), [1, 5, 6, 24]);
});

test("page", "the page from file:// asks for nothing but its own files, and logs no error, in the build's folder and in one with a space, [1] and é in its path", async () => {
  const ownTo = (folder) => (url) => /^(data|blob):/.test(url) ||
    (url.startsWith("file:") && dirname(fileURLToPath(url)) === folder);
  const tab = await main();
  assert.deepEqual(tab.errors, []);
  assert.deepEqual(tab.requests.filter((url) => !ownTo(pageFolder)(url)), []);
  const copy = variant("own-files", readFileSync(join(pageFolder, "vormikan.js")));
  const inCopy = await openTab();
  await inCopy.open(fileUrl(copy));
  assert.deepEqual(inCopy.errors, []);
  assert.deepEqual(inCopy.requests.filter((url) => !ownTo(copy)(url)), []);
  assert.match(await inCopy.status(), /^Confirmed/);
});

const copied = `The tables are on the clipboard, as crc_tables.inc holds them: ${sections.length} characters.`;
test("page", "Enter on Copy puts exactly the LF file's text on the clipboard, and says so", async () => {
  const hosted = await openTab();
  await allowClipboard();
  await hosted.open(httpOrigin + "/");
  await hosted.tabTo("copy");
  await hosted.press("Enter");
  for (let i = 0; i < 50 && !/clipboard/.test(await hosted.status()); ++i) await sleep(100);
  assert.equal(await hosted.status(), copied);
  const text = await hosted.evaluate("navigator.clipboard.readText()");
  assert.ok(text === expectedText(files[0]), "the clipboard does not hold the listing without its banner");
  assert.ok(lfDownload && text === lfDownload.text, "the clipboard does not hold the LF file's text");
  assert.deepEqual(hosted.errors, []);
  assert.deepEqual(hosted.requests.filter((url) => !url.startsWith(httpOrigin + "/") && !url.startsWith("data:")), []);
});

const refused = "The browser did not let the page use the clipboard: take crc_tables.inc, or select the listing.";
test("page", "a refused Copy shows in red, and a later one that works does not", async () => {
  const hosted = await openTab();
  await resetPermissions();
  await denyClipboard();
  await hosted.open(httpOrigin + "/");
  await hosted.tabTo("copy");
  await hosted.press("Enter");
  for (let i = 0; i < 50 && !/clipboard/.test(await hosted.status()); ++i) await sleep(100);
  assert.deepEqual(await hosted.evaluate(pageState).then((s) => [s.status, s.problem]), [refused, true]);
  await allowClipboard();
  await hosted.press("Enter");
  for (let i = 0; i < 50 && !/on the clipboard/.test(await hosted.status()); ++i) await sleep(100);
  const look = await hosted.evaluate(`(() => { const s = getComputedStyle(document.getElementById("status"));
    return { problem: document.getElementById("status").className, color: s.color === getComputedStyle(document.body).color, weight: s.fontWeight }; })()`);
  assert.equal(await hosted.status(), copied);
  assert.deepEqual(look, { problem: "", color: true, weight: "400" });
});

// What the page says where its run does not confirm the listing: what
// happened, then what the visitor can still do, in words for a visitor;
// the technical reason goes to "About this browser's run".
const stillThere = " Copy and the two files still give the build's listing, unconfirmed here.";
// The host's listing with its last letter's case changed.
const differingListing = listing.slice(0, -1) + (listing.endsWith("h") ? "H" : "h");
const differed = "vormikan ran in this browser but wrote another listing.";
// The same run on the loopback server's page, whose clipboard the test can
// allow: the stand-in takes the place of the createVormikan that
// vormikan.js sets.
const differingRun = `(() => {
  ${standIn(differingListing, "", 0)}
  const standIn = createVormikan;
  Object.defineProperty(window, "createVormikan", { configurable: true, get() { return standIn; }, set() {} });
})()`;
const unconfirmedCases = [
  ["a failed run", () => failedPage(), {},
   "vormikan stopped with an error in this browser.",
   "It ended with status 1 and said: vormikan: write error: No space left on device; before that it wrote 10 characters:",
   "VORMIKAN 1"],
  ["a run that writes another listing", () => variant("differing", standIn(differingListing, "", 0)), {},
   differed,
   `It ended with status 0, but what it wrote, ${listing.length} characters, differs from the listing from character ${listing.length} on:`,
   differingListing],
  ["no vormikan.js", () => variant("no-script", null), {},
   "vormikan.js, the program, did not load.",
   "The browser did not load vormikan.js, which belongs beside this page.", null],
  ["a damaged WebAssembly", () => variant("damaged", damagedScript()), {},
   "vormikan could not start in this browser.",
   /^The browser said: RuntimeError: Aborted\(CompileError: WebAssembly\.instantiate\(\): expected version 01 00 00 00, found fe 00 00 00 @\+4\)\.$/, null],
  ["no WebAssembly", () => pageFolder, { beforeLoad: "delete window.WebAssembly;" },
   "This browser cannot run WebAssembly.", "The browser has no WebAssembly.", null],
];
for (const [what, folder, options, happened, details, written] of unconfirmedCases) {
  test("page", `${what}: what happened and what the visitor can do, the listing marked unconfirmed, Copy and both files still there, the details apart`, async () => {
    const tab = await openTab(options);
    await tab.open(fileUrl(folder()));
    const state = await tab.evaluate(pageState);
    assert.equal(state.status, happened + stillThere);
    assert.ok(state.listing === listing, "the build's listing is gone");
    assert.deepEqual([state.problem, state.mark, state.actions], [true, "Unconfirmed", actionsThatWork]);
    if (typeof details === "string") assert.equal(state.details, details);
    else assert.match(state.details, details);
    assert.equal(state.written, written);
    // Nothing a visitor reads doubles a full stop or tells them to build.
    const text = await tab.evaluate("document.body.innerText");
    assert.doesNotMatch(text, /\.\.(\s|$)|\bbuild with\b|\brebuild\b|ASSERTIONS/i);
  });
}

// After a run that did not confirm the listing, Copy leaves its warning
// and says beside it what it copied, or that the browser refused.
const copiedAfterWarning = `Copied: the build's crc_tables.inc, ${sections.length} characters.`;
test("page", "after a run that wrote another listing, Copy keeps the warning and says beside it what it copied, or that it was refused", async () => {
  const hosted = await openTab({ beforeLoad: differingRun });
  await allowClipboard();
  await hosted.open(httpOrigin + "/");
  assert.equal(await hosted.status(), differed + stillThere);
  await hosted.tabTo("copy");
  await hosted.press("Enter");
  for (let i = 0; i < 50 && !/Copied/.test(await hosted.status()); ++i) await sleep(100);
  const state = await hosted.evaluate(pageState);
  assert.deepEqual([state.status, state.problem, state.mark], [`${differed}${stillThere} ${copiedAfterWarning}`, true, "Unconfirmed"]);
  assert.equal(await hosted.evaluate("document.querySelector('#status strong').textContent"), differed);
  assert.ok(await hosted.evaluate("navigator.clipboard.readText()") === expectedText(files[0]),
    "the clipboard does not hold the build's crc_tables.inc");
  await denyClipboard();
  await hosted.press("Enter");
  for (let i = 0; i < 50 && !/did not let/.test(await hosted.status()); ++i) await sleep(100);
  const after = await hosted.evaluate(pageState);
  assert.deepEqual([after.status, after.problem], [`${differed}${stillThere} ${refused}`, true]);
  await resetPermissions();
  assert.deepEqual(hosted.errors, []);
});

// Nothing moves, at any width, after the run ends or fails whichever way,
// or after a click on Copy (allowed or refused) or on a file's link: each
// element stays where it is on the page while the run has not ended.
// (Chromium's layout shifts leave out those that follow input within
// 500 ms, so the boxes themselves are compared.)
for (const [width, height, mobile] of [[1280, 900, false], [390, 844, true], [320, 640, true]]) {
  test("page", `nothing moves after the run, a failure or a click, ${width} px wide`, async () => {
    const view = { width, height, mobile };
    const running = await openTab(view);
    await running.open(fileUrl(variant("never-ends", neverEnds)), { waitForRun: false });
    await running.evaluate("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))");
    assert.match(await running.status(), /^Running/);
    const before = await running.evaluate(boxes);
    const faults = [];
    for (const [what, folder, options] of [["the confirmed run", () => pageFolder, {}], ...unconfirmedCases]) {
      const tab = await openTab({ ...view, ...options });
      await tab.open(fileUrl(folder()));
      for (const line of moved(before, await tab.evaluate(boxes))) faults.push(`${what}: ${line}`);
    }
    await allowClipboard();
    const copy = (said) => async (tab) => {
      await tab.tabTo("copy"); await tab.press("Enter");
      for (let i = 0; i < 50 && !(await tab.status()).endsWith(said); ++i) await sleep(100); };
    const differing = { beforeLoad: differingRun };
    const clicks = [
      ["Copy", {}, copy(copied)],
      ["Copy after a run that wrote another listing", differing, async (tab) => { await allowClipboard(); await copy(copiedAfterWarning)(tab); }],
      ["a refused Copy", {}, async (tab) => { await denyClipboard(); await copy(refused)(tab); }],
      ["a refused Copy after a run that wrote another listing", differing, async (tab) => { await denyClipboard(); await copy(refused)(tab); }],
      ...files.map((file) => [`the link to ${file.name}`, {}, async (tab) => { await downloadBy(tab, file.id, "Enter"); }]),
    ];
    for (const [what, options, click] of clicks) {
      const tab = await openTab({ ...view, ...options });
      await tab.open(httpOrigin + "/");
      await click(tab);
      for (const line of moved(before, await tab.evaluate(boxes))) faults.push(`after ${what}: ${line}`);
    }
    await resetPermissions();
    assert.deepEqual(faults, [], `at ${width} px`);
  });
}

// Each: what, its colour and the one behind it (expressions on the page,
// where s(SELECTOR) is the element's computed style, background the page's
// and focused the focused button's), and the least ratio: 7 for text, as
// WCAG's AAA level asks, 3 for a border or a focus ring, which are no text.
const contrasts = [
  ["text", "s('body').color", "background", 7],
  ["a link", "s('footer a').color", "background", 7],
  ["a problem in the status", "s('#status').color", "background", 7],
  ["the listing's mark", "s('#listing-mark').color", "s('#listing-mark').backgroundColor", 7],
  ["the unconfirmed listing's border", "s('#listing').borderTopColor", "background", 3],
  ["a button's text", "s('#copy').color", "s('#copy').backgroundColor", 7],
  ["a file link's text", "s('#file-lf').color", "s('#file-lf').backgroundColor", 7],
  ["a code block's text", "s('.snippet').color", "s('.snippet').backgroundColor", 7],
  ["a button's focus ring", "focused.outlineColor", "background", 3],
];
for (const colorScheme of ["light", "dark"]) {
  test("page", `${colorScheme}: the page sets its background, and text, problems, marks and focus rings stand out from it`, async () => {
    const tab = await openTab({ colorScheme });
    // The failed run's page shows every problem.
    await tab.open(fileUrl(failedPage()));
    await tab.tabTo("copy");
    const ratios = [];
    for (const [what, fore, back, least] of contrasts) {
      const colours = await tab.evaluate(`(() => {
        const s = (selector) => getComputedStyle(document.querySelector(selector));
        const background = getComputedStyle(document.documentElement).backgroundColor;
        const focused = getComputedStyle(document.activeElement);
        return [${fore}, ${back}]; })()`);
      const ratio = contrast(...colours);
      ratios.push(`${what} ${ratio.toFixed(2)}`);
      assert.ok(ratio >= least, `${what}: ${colours[0]} on ${colours[1]} is ${ratio.toFixed(2)}:1, under ${least}:1`);
    }
    writeFileSync(join(outFolder, `web-failed-${colorScheme}.png`), await tab.screenshot());
    const background = rgb(await tab.evaluate("getComputedStyle(document.documentElement).backgroundColor"));
    assert.equal(background.a, 1, "the page sets no background colour");
    assert.equal(background.r > 128, colorScheme === "light", `a ${colorScheme} page on ${JSON.stringify(background)}`);
    console.log(`note: ${colorScheme} contrast: ${ratios.join(", ")}`);
  });
}

test("page", "every download link says, in its description, that from a file Chromium shows its file in the tab", async () => {
  const tab = await main();
  const described = await tab.evaluate(`[...document.querySelectorAll("a[download]")].map((a) =>
    [a.getAttribute("href"), (a.getAttribute("aria-describedby") || "").split(/\\s+/).filter(Boolean)
      .map((id) => document.getElementById(id)?.textContent.replace(/\\s+/g, " ") ?? "").join(" ")])`);
  assert.ok(described.length >= 3, `only ${described.length} download links`);
  const told = "Where this page is opened from a file, as from your disk, Chromium shows each file it links to for download in the tab rather than save it: save it from there.";
  assert.deepEqual(described.filter(([, text]) => !text.includes(told)).map(([href]) => href), []);
  assert.ok((await tab.evaluate("document.body.innerText")).includes(told), "the page does not show it");
});

test("page", "the NASM macro's link downloads include_masm_tables.inc, the project's", async () => {
  const hosted = await openTab();
  await hosted.open(httpOrigin + "/");
  const file = await downloadBy(hosted, 'a[href="include_masm_tables.inc"]');
  assert.equal(file.name, "include_masm_tables.inc");
  assert.ok(file.text === readFileSync(join(source, "nasm/include_masm_tables.inc"), "latin1"));
});

// axe-core, injected as one script, with the tags of WCAG 2.0 A, AA and
// AAA and of WCAG 2.1 A and AA.
const axeTags = ["wcag2a", "wcag2aa", "wcag2aaa", "wcag21a", "wcag21aa"];
const axeRun = `axe.run(document, { runOnly: { type: "tag", values: ${JSON.stringify(axeTags)} },
                                   resultTypes: ["violations", "incomplete"] })
  .then((r) => ({ violations: r.violations.map((v) => v.id + ": " + v.help + ": " +
                                   v.nodes.map((n) => n.target.join(" ") + " (" + n.failureSummary + ")").join("; ")),
                  incomplete: r.incomplete.map((v) => v.id + ": " + v.nodes.map((n) => n.target.join(" ")).join(", ")) }))`;
const axeViews = [
  ["the page after its run, 1280 px", { }, () => pageFolder],
  ["the page after its run, 320 px", { width: 320, height: 640, mobile: true }, () => pageFolder],
  ["the page with scripts off", { scripts: false }, () => pageFolder],
  ["a failed run, its details open", { }, failedPage],
];
for (const colorScheme of ["light", "dark"]) {
  for (const [view, options, folder] of axeViews) {
    test("axe", `${colorScheme}: axe-core finds no violation of ${axeTags.join(", ")} in ${view}`, async () => {
      const tab = await openTab({ ...options, colorScheme });
      await tab.open(fileUrl(folder()));
      if (options.scripts !== false) await tab.evaluate("document.getElementById('run-details').open = true");
      // With scripts off the page runs none of its own; axe is the test's.
      if (options.scripts === false) await tab.page.setJavaScriptEnabled(true);
      await tab.evaluate(readFileSync(process.env.AXE_CORE, "utf8") + "\n;undefined");
      const result = await tab.evaluate(axeRun);
      for (const item of result.incomplete) console.log(`note: ${colorScheme}, ${view}: axe-core left for review: ${item}`);
      assert.deepEqual(result.violations, []);
    });
  }
}

// A4, with Chromium's own margins of 1 cm.
const a4 = { width: "8.27in", height: "11.69in", margin: { top: "1cm", right: "1cm", bottom: "1cm", left: "1cm" } };
test("print", "Chromium's PDF of the page holds all of the listing's lines, in order, and no button", async () => {
  const tab = await openTab();
  await tab.open(fileUrl(pageFolder));
  const pdf = join(outFolder, "web-print.pdf");
  writeFileSync(pdf, await tab.page.pdf(a4));
  const words = (line) => line.trim().split(/\s+/).join(" ");
  const printed = execFileSync(process.env.PDFTOTEXT, ["-layout", pdf, "-"]).toString("utf8").split(/\n|\f/).map(words);
  const lines = listing.split("\n");
  assert.equal(lines.length, 124);
  let at = 0;
  for (const [number, line] of lines.entries()) {
    if (!words(line)) continue;
    while (at < printed.length && printed[at] !== words(line)) ++at;
    assert.ok(at < printed.length, `line ${number + 1} of the listing is not in the PDF, in order: ${line}`);
  }
  const data_lines = (text) => text.filter((line) => /^d[wd] /.test(line)).length;
  assert.equal(data_lines(printed), data_lines(lines.map(words)));
  assert.ok(!printed.some((line) => /^Copy the tables|Download crc_tables/.test(line)), "the PDF shows the buttons");
});

// Each heading, and each sentence that leads to a code block, with the
// first line of the code, table or listing that comes next: on one page
// each, a page of Chromium's PDF as pdftotext reads it, so that no heading
// or sentence ends a page whose code begins the next.
test("print", "in Chromium's PDF each heading and each sentence before code stands on the page where that code begins", async () => {
  const tab = await openTab();
  await tab.open(fileUrl(pageFolder));
  const together = await tab.evaluate(`(() => {
    const words = (text, n) => text.trim().split(/\\s+/).slice(0, n).join(" ");
    const codes = [...document.querySelectorAll("main pre, main table")].filter((e) => e.checkVisibility());
    const leads = [...document.querySelectorAll("main h2, main h3, main p")]
      .filter((e) => e.checkVisibility() && (e.nodeName !== "P" || e.nextElementSibling?.nodeName === "PRE"));
    return leads.map((e) => {
      const code = codes.find((c) => e.compareDocumentPosition(c) & Node.DOCUMENT_POSITION_FOLLOWING);
      const first = code.nodeName === "PRE" ? words(code.textContent.split("\\n").find((l) => l.trim()), 99)
                                            : words(code.innerText, 4);
      return [e.nodeName === "P" ? words(e.textContent, 4) : words(e.textContent, 99), first];
    });
  })()`);
  assert.ok(together.length >= 8, `only ${together.length} headings and blocks`);
  const pdf = join(outFolder, "web-print-pages.pdf");
  writeFileSync(pdf, await tab.page.pdf(a4));
  const words = (line) => line.trim().split(/\s+/).join(" ");
  const printed = execFileSync(process.env.PDFTOTEXT, ["-layout", pdf, "-"]).toString("utf8").split("\f")
    .flatMap((page, number) => page.split("\n").map((line) => ({ page: number + 1, text: words(line) })));
  let at = 0;
  const apart = [];
  for (const [first, second] of together) {
    while (at < printed.length && !printed[at].text.startsWith(first)) ++at;
    assert.ok(at < printed.length, `the PDF lacks, in order: ${first}`);
    let next = at + 1;
    while (next < printed.length && !printed[next].text.startsWith(second)) ++next;
    assert.ok(next < printed.length, `the PDF lacks, after "${first}": ${second}`);
    if (printed[at].page !== printed[next].page)
      apart.push(`"${first}" on page ${printed[at].page}, "${second}" on page ${printed[next].page}`);
    ++at;
  }
  assert.deepEqual(apart, []);
});

test("print", "in print the listing is whole and the text black on white, in the dark scheme too", async () => {
  const tab = await openTab({ colorScheme: "dark" });
  await tab.open(fileUrl(pageFolder));
  // One command for both: puppeteer's emulateMediaType and
  // emulateMediaFeatures each undo the other.
  await (await tab.page.createCDPSession()).send("Emulation.setEmulatedMedia",
    { media: "print", features: [{ name: "prefers-color-scheme", value: "dark" }] });
  const look = await tab.evaluate(`(() => { const l = getComputedStyle(document.getElementById("listing"));
    return { maxHeight: l.maxHeight, overflow: l.overflow, cut: document.getElementById("listing").scrollHeight > document.getElementById("listing").clientHeight,
             buttons: getComputedStyle(document.querySelector(".actions")).display,
             text: getComputedStyle(document.body).color, background: getComputedStyle(document.documentElement).backgroundColor }; })()`);
  assert.deepEqual(look, { maxHeight: "none", overflow: "visible", cut: false, buttons: "none",
                           text: "rgb(0, 0, 0)", background: "rgb(255, 255, 255)" });
});

// Lighthouse, on a phone and on a desktop, over the loopback server, where
// the page is as it is hosted: the accessibility, best practices and SEO
// scores are held at 100 and the layout shift at 0; the performance score
// depends on how busy the machine is, and is only printed.
for (const formFactor of ["mobile", "desktop"]) {
  test("lighthouse", `Lighthouse, ${formFactor}: accessibility, best practices and SEO 100, no layout shift`, async () => {
    const lighthouse = (await import(pathToFileURL(join(process.env.LIGHTHOUSE, "core/index.js")))).default;
    const config = formFactor === "desktop"
      ? (await import(pathToFileURL(join(process.env.LIGHTHOUSE, "core/config/desktop-config.js")))).default : undefined;
    const { lhr } = await lighthouse(httpOrigin + "/", { port: Number(new URL(browser.wsEndpoint()).port), hostname: "127.0.0.1", logLevel: "error",
      onlyCategories: ["performance", "accessibility", "best-practices", "seo"] }, config);
    writeFileSync(join(outFolder, `lighthouse-${formFactor}.json`), JSON.stringify(lhr, null, 1));
    const score = (id) => Math.round(lhr.categories[id].score * 100);
    const layoutShift = lhr.audits["cumulative-layout-shift"].numericValue;
    console.log(`note: Lighthouse ${lhr.lighthouseVersion}, ${formFactor}: performance ${score("performance")}, ` +
      `accessibility ${score("accessibility")}, best practices ${score("best-practices")}, SEO ${score("seo")}, ` +
      `cumulative layout shift ${layoutShift}`);
    assert.deepEqual(lhr.runWarnings, [], "Lighthouse warned");
    // What each held category lost points for, to say so.
    const lost = ["accessibility", "best-practices", "seo"].flatMap((id) => lhr.categories[id].auditRefs
      .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
      .map((ref) => `${id}: ${ref.id} (${lhr.audits[ref.id].title})`));
    assert.deepEqual(lost, []);
    assert.deepEqual(["accessibility", "best-practices", "seo"].map(score), [100, 100, 100]);
    assert.equal(layoutShift, 0);
  });
}

// inFolder(URL): whether URL is one of the page's own: a file of the
// page's folder or of one of the test's copies of the page, over file://
// or the loopback server, or data the page holds itself.
function inFolder(url) {
  if (/^(data|blob):/.test(url) || url === "about:blank") return true;
  const parsed = new URL(url);
  if (parsed.protocol === "file:") {
    const folder = decodeURIComponent(parsed.pathname).replace(/\/[^/]*$/, "");
    return folder === pageFolder || folder.replace(/\/[^/]*$/, "") === pagesFolder;
  }
  return parsed.origin === httpOrigin && !parsed.pathname.slice(1).includes("/");
}

let failures = 0;
try {
  try {
    browser = await startChromium(process.env.CHROMIUM || "chromium");
  } catch (error) {
    if (!error.sandbox) throw error;
    const said = error.message.split("\n").find((line) => line.includes("No usable sandbox!"));
    console.log(`SKIPPED: browser_test ${group}: Chromium cannot start its sandbox as uid ${process.getuid?.()}: ` +
      "it needs user namespaces, which this system refuses, or Debian's chromium-sandbox " +
      `(install it, allow user namespaces or run as root); it said: ${said.replace(/^\[[^\]]*\] */, "")}`);
    server.close();
    process.exit(77);
  }
  browserSession = await browser.target().createCDPSession();
  for (const { what, body } of cases.filter((c) => c.group === group)) {
    try {
      await body();
      console.log(`ok: ${what}`);
    } catch (error) {
      failures++;
      console.error(`FAILED: ${what}: ${error.message}`);
    }
  }
  await browser.close();
  // The NetLog, complete once Chromium has closed, holds every request,
  // the page's and Chromium's own. The page's are those a tab of the test
  // saw it make and those the NetLog says a document started: each must be
  // in the page's folder. Chromium's own, which another version may make
  // more or fewer of, are named; whatever they ask for, they must reach no
  // address but the loopback, as the test's flags make them.
  const { urls, pageUrls, hosts, addresses } = netLogRequests(netLog);
  const page = new Set([...tabs.flatMap((tab) => tab.requests), ...pageUrls]);
  const outside = [...page].filter((url) => !inFolder(url));
  if (outside.length) {
    failures++;
    console.error(`FAILED: the page asked for nothing outside its folder: it asked for ${outside.join(", ")}`);
  } else {
    console.log(`ok: the page asked for nothing outside its folder (${page.size} requests, its tabs' and its NetLog's)`);
  }
  const own = urls.filter((url) => !page.has(url));
  if (own.length) console.log(`note: Chromium's own requests: ${own.join(", ")}`);
  if (notServed.length) console.log(`note: answered 404 by the test's server: ${notServed.join(", ")}`);
  const loopback = /^(127\.0\.0\.1|\[::1\]):[0-9]+$/;
  const elsewhere = addresses.filter((address) => !loopback.test(address));
  const named = hosts.filter((host) => !/\/\/127\.0\.0\.1:/.test(host));
  if (named.length) console.log(`note: hosts Chromium looked up, which the test's flags resolve to nothing: ${named.join(", ")}`);
  if (elsewhere.length) {
    failures++;
    console.error(`FAILED: Chromium connected to no address but the loopback: it connected to ${elsewhere.join(", ")}`);
  } else {
    console.log(`ok: Chromium connected to no address but the loopback (its NetLog: ${addresses.join(", ") || "none"})`);
  }
} catch (error) {
  failures++;
  console.error(`FAILED: ${error.message}`);
} finally {
  server.close();
}
console.log(failures === 0 ? `browser_test ${group}: every case passed` : `browser_test ${group}: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
