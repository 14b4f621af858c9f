// browser_test.mjs GROUP PAGE_FOLDER HOST_TOOL SOURCE OUT_FOLDER
//
// Loads the web page of PAGE_FOLDER in headless Chromium ($CHROMIUM), as a
// user would, and checks what it shows and does against HOST_TOOL, the
// host's own vormikan, and the project's files in SOURCE (the README, the
// CHANGELOG, the NASM macro). GROUP picks the cases:
//
//   page   the listing with scripts on and off, no layout shift, both
//          downloads, Copy, the usage, the keyboard, a phone's width,
//          contrast, no network request and no error, a failed run, a run
//          that differs, a missing vormikan.js, no WebAssembly
//   axe    axe-core ($AXE_CORE, its axe.min.js) in light and dark
//   print  Chromium's PDF of the page, read with pdftotext ($PDFTOTEXT)
//
// Every group ends with Chromium's NetLog: Chromium itself asked no host
// but the test's own loopback server. Screenshots and the PDF go to
// OUT_FOLDER, for a person to look at.

import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { join, resolve } from "node:path";
import assert from "node:assert/strict";
import { lastLines, netLogRequests, openTab, scratch, sleep, startChromium } from "./web/chromium.mjs";

const [group, ...paths] = process.argv.slice(2);
const [pageFolder, hostTool, source, outFolder] = paths.map((p) => resolve(p));
if (!["page", "axe", "print"].includes(group) || !outFolder) {
  console.error("usage: browser_test.mjs page|axe|print PAGE_FOLDER HOST_TOOL SOURCE OUT_FOLDER");
  process.exit(2);
}
mkdirSync(outFolder, { recursive: true });
const seconds = Number(process.env.BROWSER_TEST_SECONDS || 200);

const listing = execFileSync(hostTool).toString("latin1");
const sections = listing.slice(listing.indexOf("\n") + 1);
const readme = readFileSync(join(source, "README.md"), "utf8");
const version = readFileSync(join(source, "CHANGELOG"), "latin1").match(/^vormikan \(([^)]+)\)/)[1];
const fileUrl = (folder) => "file://" + join(folder, "index.html");

// A static server on the loopback address for the page, where the browser
// treats it as a secure context, as it does for any https host. What else
// reaches it is Chromium's own (see startChromium): 404, and noted.
const browserOwn = [];
const types = { html: "text/html", js: "text/javascript", gz: "application/gzip" };
const server = createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  const file = name === "/" ? "index.html" : name.slice(1);
  if (file.includes("/") || !readdirSync(pageFolder).includes(file)) {
    browserOwn.push(`${request.method} ${name}`);
    response.writeHead(404).end();
    return;
  }
  const type = types[file.split(".").pop()] ?? "text/plain";
  response.writeHead(200, { "Content-Type": type }).end(readFileSync(join(pageFolder, file)));
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const httpOrigin = `http://127.0.0.1:${server.address().port}`;

let browser = null;
setTimeout(() => {
  console.error(`FAILED: browser_test: no end within ${seconds} seconds\n${lastLines(browser?.log ?? "")}`);
  process.exit(1);
}, seconds * 1000).unref();

// What the page's status and listing say, in one look.
const pageState = `(() => {
  const listing = document.getElementById("listing");
  const mark = document.getElementById("listing-mark");
  const output = document.getElementById("run-output");
  return {
    status: document.getElementById("status").textContent,
    problem: document.getElementById("status").classList.contains("problem"),
    listing: listing.textContent,
    mark: mark.hidden ? "" : mark.textContent,
    runOutput: output.hidden ? null : { what: output.querySelector("summary").textContent,
                                        text: document.getElementById("run-listing").textContent },
    disabled: [...document.querySelectorAll(".actions button")].map((b) => b.disabled),
  };
})()`;

// variant(NAME, SCRIPT): the page in a folder of its own, with SCRIPT as
// its vormikan.js, or none where SCRIPT is null.
function variant(name, script) {
  const folder = join(scratch, "pages", name);
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "index.html"), readFileSync(join(pageFolder, "index.html")));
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

// Works the element with this id by the key given and returns the file it
// downloads, its name and its text.
async function downloadBy(tab, id, key) {
  const folder = join(scratch, "downloads", id);
  mkdirSync(folder, { recursive: true });
  await browser.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
  const done = browser.waitFor((m) => m.method === "Browser.downloadProgress" && m.params.state === "completed", "download");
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
    brokenButtons: [...document.querySelectorAll("button")].filter((e) => !oneLine(e)).map((e) => e.textContent),
    shadows: getComputedStyle(document.getElementById("listing")).backgroundImage.includes("radial-gradient"),
  };
})()`;

let mainTab = null;
const main = async () => {
  if (!mainTab) {
    mainTab = await openTab(browser);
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
  assert.deepEqual([state.problem, state.mark, state.runOutput, state.disabled], [false, "", null, [false, false, false]]);
});

test("page", "with scripts off the page holds exactly the listing, says what it is, and shows no button", async () => {
  const tab = await openTab(browser, { scripts: false });
  await tab.open(fileUrl(pageFolder));
  const state = await tab.evaluate(`(() => ({
    listing: document.getElementById("listing").textContent,
    status: document.getElementById("status").textContent,
    actions: getComputedStyle(document.querySelector(".actions")).display,
    text: document.body.innerText }))()`);
  assert.ok(state.listing === listing, "the listing differs from the host's");
  assert.equal(state.status, "This is the listing that vormikan wrote when this page was built.");
  assert.equal(state.actions, "none");
  assert.match(state.text, /Copy and the downloads need JavaScript/);
  assert.doesNotMatch(state.text, /Running/);
});

for (const [width, height, mobile] of [[1280, 900, false], [390, 844, true], [320, 640, true]]) {
  test("page", `no layout shift when the run ends, ${width} px wide`, async () => {
    const tab = await openTab(browser, { width, height, mobile, beforeLoad: runAfterPaint });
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
  assert.match(await tab.evaluate("document.querySelector('h1').textContent"), new RegExp(`vormikan ${version.replace(".", "\\.")}$`));
  const rows = catalogue();
  assert.equal(rows.length, 6);
  const shown = await tab.evaluate("[...document.querySelectorAll('tbody tr')].map((r) => [...r.cells].map((c) => c.textContent).join(' '))");
  assert.deepEqual(shown, rows);
  const links = await tab.evaluate("[...document.querySelectorAll('a')].map((a) => a.getAttribute('href'))");
  const beside = readdirSync(pageFolder);
  for (const file of ["LICENSE.txt", `vormikan-${version}.tar.gz`, "include_masm_tables.inc"])
    assert.ok(links.includes(file) && beside.includes(file), `no link to ${file} beside the page`);
  assert.deepEqual(links.filter((href) => !beside.includes(href)), []);
  assert.ok(!readFileSync(join(pageFolder, "index.html"), "latin1").includes("example.org"), "the page names example.org");
});

test("page", "the page shows MASM and NASM usage, the NASM macro, both byte loops and the six check values", async () => {
  const tab = await main();
  const blocks = await tab.evaluate("[...document.querySelectorAll('pre code')].map((c) => c.textContent)");
  const wanted = [...readmeBlocks("asm"), ...readmeBlocks("nasm")];
  assert.equal(wanted.length, 6, "the README has not three asm blocks and three nasm blocks");
  for (const block of wanted) assert.ok(blocks.includes(block), `the page lacks the README's block:\n${block}`);
  const text = await tab.evaluate("document.body.innerText");
  assert.match(text, /include CRCTABS\.INC/);
  for (const loop of ["crc16_table[bx]", "word ptr crc32_table[bx + 2]"]) assert.ok(text.includes(loop));
  const checks = catalogue().map((line) => line.split(" ")[4]);
  assert.equal(checks.length, 6);
  const shownChecks = await tab.evaluate("[...document.querySelectorAll('tbody td[data-label=\"check value\"]')].map((c) => c.textContent)");
  assert.deepEqual(shownChecks, checks);
  assert.ok(await tab.evaluate("document.querySelector('a[href=\"include_masm_tables.inc\"]').hasAttribute('download')"));
  assert.ok(readFileSync(join(pageFolder, "include_masm_tables.inc")).equals(readFileSync(join(source, "nasm/include_masm_tables.inc"))),
    "the page's include_masm_tables.inc is not the project's");
});

test("page", "Tab reaches every button, then the listing, in order, each with a visible focus ring", async () => {
  const tab = await main();
  await tab.evaluate("document.activeElement && document.activeElement.blur(), window.focus()");
  const reached = [];
  for (let i = 0; i < 20 && reached.length < 4; ++i) {
    await tab.press("Tab");
    const focus = await tab.evaluate(`(() => { const e = document.activeElement, s = getComputedStyle(e);
      return { id: e.id, ring: s.outlineStyle + " " + s.outlineWidth }; })()`);
    if (focus.id && !reached.some((r) => r.id === focus.id)) reached.push(focus);
  }
  assert.deepEqual(reached, ["copy", "download-lf", "download-crlf", "listing"].map((id) => ({ id, ring: "solid 3px" })));
  assert.ok(await tab.evaluate(`[...document.querySelectorAll('button')].every((b) => b.type === 'button')`));
});

test("page", "Enter on the LF download gives crc_tables.inc, the listing without its banner, and says so", async () => {
  const tab = await main();
  lfDownload = await downloadBy(tab, "download-lf", "Enter");
  assert.equal(lfDownload.name, "crc_tables.inc");
  assert.ok(lfDownload.text === sections, "the download is not the listing without its first line");
  assert.equal(await tab.status(), `The browser is saving crc_tables.inc: the tables without the banner, ${sections.length} bytes, LF line ends.`);
});

test("page", "Space on the DOS download gives CRCTABS.INC, an 8.3 name, the same with CR LF, and says so", async () => {
  const tab = await main();
  const file = await downloadBy(tab, "download-crlf", "Space");
  assert.equal(file.name, "CRCTABS.INC");
  assert.match(file.name, /^[A-Z0-9_]{1,8}\.[A-Z0-9_]{1,3}$/);
  assert.ok(file.text === sections.replace(/\n/g, "\r\n"), "the download is not the banner-less listing with CR LF");
  assert.match(await tab.status(), /^The browser is saving CRCTABS\.INC: .* CR LF line ends\.$/);
});

for (const colorScheme of ["light", "dark"]) {
  test("page", `${colorScheme}: screenshots at 1280, 390 and 320 px; on a phone nothing but the listing scrolls sideways`, async () => {
    for (const [width, height, mobile] of [[1280, 900, false], [390, 844, true], [320, 640, true]]) {
      const tab = await openTab(browser, { width, height, mobile, colorScheme });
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
  const tab = await openTab(browser, { width: 320, height: 640, mobile: true });
  await tab.open(fileUrl(pageFolder));
  await tab.send("Accessibility.enable");
  const { nodes } = await tab.send("Accessibility.getFullAXTree");
  const count = (role) => nodes.filter((n) => !n.ignored && n.role?.value === role).length;
  assert.deepEqual(["table", "columnheader", "rowheader", "cell"].map(count), [1, 5, 6, 24]);
});

test("page", "the page from file:// asks for nothing but its own files, and logs no error", async () => {
  const tab = await main();
  assert.deepEqual(tab.errors, []);
  const own = "file://" + pageFolder + "/";
  assert.deepEqual(tab.requests.filter((url) => !url.startsWith(own) && !url.startsWith("data:") && !url.startsWith("blob:")), []);
});

test("page", "Enter on Copy puts exactly the LF download's text on the clipboard, and says so", async () => {
  const hosted = await openTab(browser);
  await browser.send("Browser.grantPermissions", { origin: httpOrigin, permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
  await hosted.open(httpOrigin + "/");
  await hosted.tabTo("copy");
  await hosted.press("Enter");
  for (let i = 0; i < 50 && !/clipboard/.test(await hosted.status()); ++i) await sleep(100);
  assert.equal(await hosted.status(), `The tables without the banner, as in crc_tables.inc, are on the clipboard: ${sections.length} characters.`);
  const copied = await hosted.evaluate("navigator.clipboard.readText()");
  assert.ok(copied === sections, "the clipboard does not hold the listing without its banner");
  assert.ok(lfDownload && copied === lfDownload.text, "the clipboard does not hold the LF download's text");
  assert.deepEqual(hosted.errors, []);
  assert.deepEqual(hosted.requests.filter((url) => !url.startsWith(httpOrigin + "/") && !url.startsWith("data:")), []);
});

test("page", "a refused Copy shows in red, and a later one that works does not", async () => {
  const hosted = await openTab(browser);
  await browser.send("Browser.resetPermissions");
  await browser.send("Browser.setPermission", { origin: httpOrigin, permission: { name: "clipboard-write" }, setting: "denied" });
  await hosted.open(httpOrigin + "/");
  await hosted.tabTo("copy");
  await hosted.press("Enter");
  for (let i = 0; i < 50 && !/clipboard/.test(await hosted.status()); ++i) await sleep(100);
  assert.deepEqual(await hosted.evaluate(pageState).then((s) => [s.status, s.problem]),
    ["The browser did not let the page use the clipboard: select the listing and copy it by hand.", true]);
  await browser.send("Browser.grantPermissions", { origin: httpOrigin, permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
  await hosted.press("Enter");
  for (let i = 0; i < 50 && !/on the clipboard/.test(await hosted.status()); ++i) await sleep(100);
  const look = await hosted.evaluate(`(() => { const s = getComputedStyle(document.getElementById("status"));
    return { problem: document.getElementById("status").className, color: s.color === getComputedStyle(document.body).color, weight: s.fontWeight }; })()`);
  assert.match(await hosted.status(), /on the clipboard/);
  assert.deepEqual(look, { problem: "", color: true, weight: "400" });
});

test("page", "a failed run: its message, the build's listing marked unconfirmed, its partial listing marked incomplete, no download", async () => {
  const tab = await openTab(browser);
  await tab.open(fileUrl(failedPage()));
  const state = await tab.evaluate(pageState);
  assert.equal(state.status, "vormikan ended with status 1: vormikan: write error: No space left on device. The listing is the build's, not confirmed here.");
  assert.ok(state.listing === listing, "the build's listing is gone");
  assert.deepEqual([state.problem, state.mark, state.disabled], [true, "Unconfirmed", [true, true, true]]);
  assert.deepEqual(state.runOutput, { what: "What the run here wrote before it ended, incomplete: 10 characters", text: "VORMIKAN 1" });
});

test("page", "a run that writes another listing says so, and marks the listing unconfirmed", async () => {
  const other = listing.slice(0, -1) + (listing.endsWith("h") ? "H" : "h");
  const tab = await openTab(browser);
  await tab.open(fileUrl(variant("differing", standIn(other, "", 0))));
  const state = await tab.evaluate(pageState);
  assert.equal(state.status, `vormikan ran here but wrote another listing, from character ${listing.length} on. The listing is the build's, not confirmed here.`);
  assert.deepEqual([state.problem, state.mark, state.disabled], [true, "Unconfirmed", [true, true, true]]);
  assert.deepEqual(state.runOutput, { what: `What the run here wrote, which differs: ${other.length} characters`, text: other });
});

test("page", "without vormikan.js the page says that file did not load", async () => {
  const tab = await openTab(browser);
  await tab.open(fileUrl(variant("no-script", null)));
  const state = await tab.evaluate(pageState);
  assert.equal(state.status, "vormikan.js, the program, did not load: it belongs beside this page. The listing is the build's, not confirmed here.");
  assert.deepEqual([state.mark, state.disabled], ["Unconfirmed", [true, true, true]]);
  assert.ok(state.listing === listing);
});

test("page", "without WebAssembly the page says so", async () => {
  const bare = await openTab(browser, { beforeLoad: "delete window.WebAssembly;" });
  await bare.open(fileUrl(pageFolder));
  const state = await bare.evaluate(pageState);
  assert.match(state.status, /^This browser cannot run WebAssembly/);
  assert.deepEqual([state.mark, state.disabled], ["Unconfirmed", [true, true, true]]);
});

// Each: what, its colour and the one behind it (expressions on the page,
// where s(SELECTOR) is the element's computed style, background the page's
// and focused the focused button's), and the least ratio: 4.5 for text, 3
// for a border or a focus ring, which are no text.
const contrasts = [
  ["text", "s('body').color", "background", 4.5],
  ["a link", "s('footer a').color", "background", 4.5],
  ["a problem in the status", "s('#status').color", "background", 4.5],
  ["the listing's mark", "s('#listing-mark').color", "s('#listing-mark').backgroundColor", 4.5],
  ["the unconfirmed listing's border", "s('#listing').borderTopColor", "background", 3],
  ["a button's text", "s('#download-lf').color", "s('#download-lf').backgroundColor", 4.5],
  ["a button's focus ring", "focused.outlineColor", "background", 3],
];
for (const colorScheme of ["light", "dark"]) {
  test("page", `${colorScheme}: the page sets its background, and text, problems, marks and focus rings stand out from it`, async () => {
    const tab = await openTab(browser, { colorScheme });
    await tab.open(fileUrl(failedPage()));
    // The failed run's page shows every problem; its buttons are enabled
    // here only to be focused and measured.
    await tab.evaluate("document.querySelectorAll('button').forEach((b) => { b.disabled = false; })");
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

test("page", "the NASM macro's link downloads include_masm_tables.inc, the project's", async () => {
  const hosted = await openTab(browser);
  await hosted.open(httpOrigin + "/");
  const file = await downloadBy(hosted, 'a[href="include_masm_tables.inc"]');
  assert.equal(file.name, "include_masm_tables.inc");
  assert.ok(file.text === readFileSync(join(source, "nasm/include_masm_tables.inc"), "latin1"));
});

// axe-core, injected as one script, with the tags of WCAG 2.0 and 2.1 A and AA.
const axeTags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];
const axeRun = `axe.run(document, { runOnly: { type: "tag", values: ${JSON.stringify(axeTags)} },
                                   resultTypes: ["violations", "incomplete"] })
  .then((r) => ({ violations: r.violations.map((v) => v.id + ": " + v.help + ": " +
                                   v.nodes.map((n) => n.target.join(" ") + " (" + n.failureSummary + ")").join("; ")),
                  incomplete: r.incomplete.map((v) => v.id + ": " + v.nodes.map((n) => n.target.join(" ")).join(", ")) }))`;
const axeViews = [
  ["the page after its run, 1280 px", { }, () => pageFolder],
  ["the page after its run, 320 px", { width: 320, height: 640, mobile: true }, () => pageFolder],
  ["the page with scripts off", { scripts: false }, () => pageFolder],
  ["a failed run, its output open", { }, failedPage],
];
for (const colorScheme of ["light", "dark"]) {
  for (const [view, options, folder] of axeViews) {
    test("axe", `${colorScheme}: axe-core finds no violation of ${axeTags.join(", ")} in ${view}`, async () => {
      const tab = await openTab(browser, { ...options, colorScheme });
      await tab.open(fileUrl(folder()));
      await tab.evaluate("(() => { const o = document.getElementById('run-output'); if (!o.hidden) o.open = true; })()");
      // With scripts off the page runs none of its own; axe is the test's.
      if (options.scripts === false) await tab.send("Emulation.setScriptExecutionDisabled", { value: false });
      await tab.evaluate(readFileSync(process.env.AXE_CORE, "utf8") + "\n;undefined");
      const result = await tab.evaluate(axeRun);
      for (const item of result.incomplete) console.log(`note: ${colorScheme}, ${view}: axe-core left for review: ${item}`);
      assert.deepEqual(result.violations, []);
    });
  }
}

test("print", "Chromium's PDF of the page holds all of the listing's lines, in order, and no button", async () => {
  const tab = await openTab(browser);
  await tab.open(fileUrl(pageFolder));
  const { data } = await tab.send("Page.printToPDF", { paperWidth: 8.27, paperHeight: 11.69 });
  const pdf = join(outFolder, "web-print.pdf");
  writeFileSync(pdf, Buffer.from(data, "base64"));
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

test("print", "in print the listing is whole and the text black on white, in the dark scheme too", async () => {
  const tab = await openTab(browser, { colorScheme: "dark" });
  await tab.open(fileUrl(pageFolder));
  await tab.send("Emulation.setEmulatedMedia", { media: "print", features: [{ name: "prefers-color-scheme", value: "dark" }] });
  const look = await tab.evaluate(`(() => { const l = getComputedStyle(document.getElementById("listing"));
    return { maxHeight: l.maxHeight, overflow: l.overflow, cut: document.getElementById("listing").scrollHeight > document.getElementById("listing").clientHeight,
             buttons: getComputedStyle(document.querySelector(".actions")).display,
             text: getComputedStyle(document.body).color, background: getComputedStyle(document.documentElement).backgroundColor }; })()`);
  assert.deepEqual(look, { maxHeight: "none", overflow: "visible", cut: false, buttons: "none",
                           text: "rgb(0, 0, 0)", background: "rgb(255, 255, 255)" });
});

let failures = 0;
try {
  browser = await startChromium(process.env.CHROMIUM || "chromium", httpOrigin);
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
  try {
    // Chromium's own requests, not only the page's: its NetLog, complete
    // once it has closed.
    const { urls, hosts } = netLogRequests(browser.netLog);
    const ours = (url) => url.startsWith(httpOrigin + "/") || /^(file|data|blob|about|chrome|devtools):/.test(url);
    assert.deepEqual(urls.filter((url) => !ours(url)), [], "URLs Chromium asked for");
    assert.deepEqual(hosts.filter((host) => host !== httpOrigin), [], "hosts Chromium resolved");
    if (browserOwn.length) console.log(`note: Chromium's own requests, answered 404 by the test's server: ${browserOwn.join(", ")}`);
    console.log("ok: Chromium asked no host but the test's loopback server (its NetLog)");
  } catch (error) {
    failures++;
    console.error(`FAILED: Chromium asked no host but the test's loopback server (its NetLog): ${error.message}`);
  }
} catch (error) {
  failures++;
  console.error(`FAILED: ${error.message}`);
} finally {
  server.close();
}
console.log(failures === 0 ? `browser_test ${group}: every case passed` : `browser_test ${group}: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
