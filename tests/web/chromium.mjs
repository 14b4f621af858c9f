// Headless Chromium for the browser tests, driven through its DevTools
// protocol on a pipe (--remote-debugging-pipe), so that nothing beyond
// Node.js is needed to drive it.
//
// Everything a run makes lies in one folder of its own, vormikan-chromium-*
// under the temporary folder: the profile, Chromium's own temporary files,
// the downloads, the NetLog and the pages the tests write. It is removed
// whenever the process ends, by a failure or a timeout too.

import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The folder of this run, removed on every way out.
export const scratch = mkdtempSync(join(tmpdir(), "vormikan-chromium-"));
let browserProcess = null;
process.on("exit", () => {
  if (browserProcess && browserProcess.exitCode === null) browserProcess.kill("SIGKILL");
  rmSync(scratch, { recursive: true, force: true, maxRetries: 5 });
});
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) process.on(signal, () => process.exit(1));

// lastLines(TEXT, N): the last N lines of TEXT, for a message.
export const lastLines = (text, n = 15) => text.trimEnd().split("\n").slice(-n).join("\n");

// startChromium(PATH, LOOPBACK_ORIGIN, OPTIONS): Chromium started and
// answering, or an error that says "Chromium did not start", why, and the
// last lines it wrote to standard error. It reaches no host but the
// loopback server at LOOPBACK_ORIGIN: every name resolves to nothing but
// 127.0.0.1, and the requests of its own that no switch turns off in this
// version (an on-demand component install, Google accounts' ListAccounts)
// go to that server instead; another version may ask for others, which
// then reach nothing. With OPTIONS.port it also answers DevTools on a port
// of the loopback, browser.port, for a tool that drives it that way
// (Lighthouse); the tests themselves keep to the pipe.
export async function startChromium(path, loopbackOrigin, options = {}) {
  const profile = join(scratch, "profile");
  const temporary = join(scratch, "tmp");
  mkdirSync(temporary);
  // Chromium writes some things under HOME whatever its profile folder
  // (crash reports in ~/.config, dconf's cache in ~/.cache): a home of the
  // test's own keeps them in its folder.
  const home = join(scratch, "home");
  mkdirSync(home);
  const netLog = join(scratch, "netlog.json");
  const flags = [
    "--headless", "--disable-gpu", "--no-first-run", "--no-default-browser-check",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--disable-extensions", "--disable-client-side-phishing-detection",
    "--disable-domain-reliability", "--no-pings", "--metrics-recording-only", "--disable-breakpad",
    "--safebrowsing-disable-auto-update", "--password-store=basic", "--use-mock-keychain",
    "--disable-quic", "--disable-features=NetworkTimeServiceQuerying,Translate,MediaRouter,OptimizationHints",
    "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
    `--component-updater=url-source=${loopbackOrigin}/chromium-component-update`,
    `--gaia-url=${loopbackOrigin}`,
    `--log-net-log=${netLog}`, `--user-data-dir=${profile}`, "--remote-debugging-pipe",
    ...(options.port ? ["--remote-debugging-port=0"] : []), "about:blank",
  ];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) flags.unshift("--no-sandbox");
  const child = spawn(path, flags, {
    stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
    env: { ...process.env, TMPDIR: temporary, HOME: home, XDG_CONFIG_HOME: join(home, ".config"),
           XDG_CACHE_HOME: join(home, ".cache"), XDG_DATA_HOME: join(home, ".local/share") },
  });
  browserProcess = child;
  const browser = { child, netLog, log: "", listeners: [], pending: new Map(), nextId: 1, ended: null, tabs: [] };
  child.stderr.on("data", (data) => { browser.log += data; });
  // A pipe to a Chromium that is gone reports EPIPE or ECONNRESET: what
  // counts is why Chromium ended, which "ended" gives.
  for (const stream of [child.stdio[3], child.stdio[4]]) stream?.on("error", () => {});
  const ended = new Promise((done) => {
    child.once("error", (error) => done(error.message));
    child.once("exit", (code, signal) => done(signal ? `it was ended by ${signal}` : `it exited with status ${code}`));
  });
  ended.then((why) => {
    browser.ended = why;
    for (const { reject, method } of browser.pending.values())
      reject(new Error(`${method}: Chromium ended (${why})\n${lastLines(browser.log)}`));
    browser.pending.clear();
  });
  let buffer = "";
  child.stdio[4]?.on("data", (data) => {
    buffer += data.toString("utf8");
    let end;
    while ((end = buffer.indexOf("\0")) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (message.id && browser.pending.has(message.id)) {
        const { resolve: done, reject, method } = browser.pending.get(message.id);
        browser.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else done(message.result);
      } else if (message.method) {
        for (const listener of browser.listeners) listener(message);
      }
    }
  });
  browser.send = (method, params = {}, sessionId = undefined) => {
    if (browser.ended) return Promise.reject(new Error(`${method}: Chromium ended (${browser.ended})`));
    const id = browser.nextId++;
    const answer = new Promise((done, reject) => browser.pending.set(id, { resolve: done, reject, method }));
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return answer;
  };
  browser.waitFor = (predicate, what, seconds = 30) => new Promise((done, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${what} within ${seconds} s`)), seconds * 1000);
    browser.listeners.push((message) => {
      if (predicate(message)) { clearTimeout(timer); done(message); }
    });
  });
  browser.close = async () => {
    if (browser.ended) return;
    browser.send("Browser.close").catch(() => {});
    await Promise.race([ended, sleep(10000)]);
    if (!browser.ended) child.kill("SIGKILL");
  };

  const answered = browser.send("Browser.getVersion").then(() => null, (error) => browser.ended ?? error.message);
  const silent = sleep(30000).then(() => "it did not answer on its DevTools pipe within 30 s");
  const why = await Promise.race([answered, ended, silent]);
  if (why !== null) {
    child.kill("SIGKILL");
    throw new Error(`Chromium did not start: ${why}. Its last words:\n${lastLines(browser.log) || "(none)"}`);
  }
  if (options.port) {
    // Chromium writes the port it took, once it listens, into the profile.
    const written = join(profile, "DevToolsActivePort");
    for (let i = 0; i < 100 && !browser.port; ++i) {
      try {
        browser.port = Number(readFileSync(written, "utf8").split("\n")[0]) || undefined;
      } catch {
        await sleep(100);
      }
    }
    if (!browser.port) throw new Error(`Chromium did not start: it wrote no ${written}`);
  }
  return browser;
}

// netLogRequests(FILE): what Chromium's NetLog records it asked for and
// where it went: the URL of every request it started (urls), of those a
// document started (pageUrls: their initiator is the document's origin),
// every host it resolved (hosts), and every address it connected to
// (addresses: a TCP connection's, or a UDP socket's that sent anything; a
// UDP socket that only connects, as Chromium's test of whether it can
// reach IPv6 does, sends nothing). A log cut short (Chromium killed) is
// read as far as it goes.
export function netLogRequests(file) {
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

const keys = {
  Tab: { key: "Tab", code: "Tab", windowsVirtualKeyCode: 9 },
  Enter: { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" },
  Space: { key: " ", code: "Space", windowsVirtualKeyCode: 32, text: " " },
};

// openTab(BROWSER, OPTIONS): a new tab, with what it asks of the network
// and reports as an error; BROWSER.tabs lists every one. OPTIONS: width,
// height and mobile (the viewport), colorScheme ("light" or "dark"),
// scripts (false: the page's scripts off from before it is parsed, as in
// a browser whose scripts are off) and beforeLoad (a script run before
// each page's own).
export async function openTab(browser, options = {}) {
  const { width = 1280, height = 900, mobile = false, colorScheme = "light", scripts = true } = options;
  const send = (method, params = {}) => browser.send(method, params, tab.sessionId);
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const tab = { sessionId, send, requests: [], errors: [] };
  browser.tabs.push(tab);
  browser.listeners.push((message) => {
    if (message.sessionId !== sessionId) return;
    const p = message.params;
    if (message.method === "Network.requestWillBeSent") tab.requests.push(p.request.url);
    if (message.method === "Runtime.exceptionThrown") tab.errors.push(p.exceptionDetails.text + " " + (p.exceptionDetails.exception?.description ?? ""));
    if (message.method === "Runtime.consoleAPICalled" && p.type === "error") tab.errors.push(p.args.map((a) => a.value ?? a.description).join(" "));
    if (message.method === "Log.entryAdded" && p.entry.level === "error") tab.errors.push(p.entry.text);
  });
  for (const domain of ["Page", "Runtime", "Network", "Log"]) await send(`${domain}.enable`);
  await send("Emulation.setFocusEmulationEnabled", { enabled: true });
  await send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile });
  await send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-color-scheme", value: colorScheme }] });
  if (!scripts) await send("Emulation.setScriptExecutionDisabled", { value: true });
  if (options.beforeLoad) await send("Page.addScriptToEvaluateOnNewDocument", { source: options.beforeLoad });

  tab.evaluate = async (expression) => {
    const { result, exceptionDetails } = await send("Runtime.evaluate",
      { expression, awaitPromise: true, returnByValue: true, userGesture: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text} ${exceptionDetails.exception?.description ?? ""}`);
    return result.value;
  };
  tab.status = () => tab.evaluate("document.getElementById('status').textContent");
  // Loads URL and, with scripts on, waits until the page's run has ended:
  // until the status no longer says it is running (unless waitForRun is
  // false).
  tab.open = async (url, { waitForRun = true } = {}) => {
    const loaded = browser.waitFor((m) => m.sessionId === sessionId && m.method === "Page.loadEventFired", "load of " + url);
    await send("Page.navigate", { url });
    await loaded;
    if (!scripts || !waitForRun) return;
    for (let i = 0; i < 300; ++i) {
      const status = await tab.status();
      if (!/^Running/.test(status)) return;
      await sleep(100);
    }
    throw new Error("the page still says it is running vormikan; errors: " + tab.errors.join(" | "));
  };
  tab.press = async (key) => {
    await send("Input.dispatchKeyEvent", { type: "keyDown", ...keys[key] });
    await send("Input.dispatchKeyEvent", { type: "keyUp", ...keys[key], text: undefined });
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
  tab.screenshot = async () => {
    await sleep(100);
    const { data } = await send("Page.captureScreenshot", { format: "png", captureBeyondViewport: false });
    return Buffer.from(data, "base64");
  };
  return tab;
}
