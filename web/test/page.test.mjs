// Plays the site in dist/ in Debian's headless Chromium, as a phone would, served by its own
// loopback server: the files and their compressed sizes keep within the limits, the manifest
// names what an installed app needs, the first frame shows the game, commands typed on the
// keyboard move between screens, a game is started, guesses are typed by touching the on-screen
// keys until the game is won or lost, the guess shows up in colour, and after a reload the
// statistics are still there and grow with the next game, and a game cut off by a reload goes on
// at the same try. The service
// worker keeps the site, so with the server gone a reload still plays a game. The page takes its
// configuration and its collection pictures from the addresses in its query string and cuts off a
// configuration that is too large; copying says whether it copied; a browser that cannot run the
// game is told which can; the progress bar counts the wasm's bytes. A screen reader hears each
// guess spelled out and finds the keys as buttons named by their letter and state, which press
// the keys and show nothing. It prints the figures.
// Usage: node web/test/page.test.mjs dist
// Environment: CHROMIUM (the browser, default /usr/bin/chromium), KEYLOOM_WEB_SCREENSHOTS (a
// folder for phone-size screenshots; none when unset).

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import crypto from 'node:crypto';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const site = path.resolve(process.argv[2] || 'dist');
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const shots = process.env.KEYLOOM_WEB_SCREENSHOTS || '';
const words = JSON.parse(fs.readFileSync(path.join(root, 'assets/words/PuzzleWordList.json'), 'utf8')).words;
// A fixed seed makes the puzzles, and so the guesses needed, the same on every run.
const seed = 20240611;
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// The phones the page is checked at, upright and on its side; the first is `phone`.
const phoneShapes = [[390, 844], [412, 915], [844, 390]];
// What stays readable and touchable on every phone, in CSS pixels.
const smallestTextPx = 12;
const shortestKeyPx = 32;
// What a first visit may cost, compressed as tools/web-build writes each file beside it (.br,
// .gz), and the wasm's own size.
const limits = {firstVisitBrotli: 650000, firstVisitGzip: 800000, wasm: 1200000};
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
               '.png': 'image/png', '.ico': 'image/x-icon', '.json': 'application/json'};
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
// A PNG's size from its header.
// The game's file of one kind, named by its digest (keyloom.<digest>.wasm).
const gameFile = ext => fs.readdirSync(site).find(f => new RegExp(`^keyloom\\.[0-9a-f]{12}\\.${ext}$`).test(f));
const pngSize = bytes => bytes.subarray(1, 4).toString() === 'PNG' ? {width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20)} : null;

function fail(message) { throw new Error(message); }
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function until(what, test, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) fail('timed out waiting for ' + what + (typeof lastState === 'function' ? ': ' + JSON.stringify(await lastState().catch(e => e.message)) : ''));
    await sleep(50);
  }
}

// A loopback server for the site and the remote services the page is pointed at: a
// configuration of 4 tries, one whose body never stops coming (64 KiB every 20 ms, up to 16 MiB;
// `endless` tells whether the page cut it off), and an assets folder (/remote/) holding a
// collection database of one collection whose picture only this server has. It sends the
// brotli copy of a site's file to a browser that takes it, and counts the bytes it sent.
const probePicture = (() => {
  // An 8 x 8 opaque PNG in one colour.
  const crcTable = Array.from({length: 256}, (_, n) => { let c = n; for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1; return c >>> 0; });
  const crc = bytes => { let c = 0xffffffff; for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type), data]);
    const out = Buffer.alloc(8 + data.length + 4);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(8, 0); header.writeUInt32BE(8, 4); header[8] = 8; header[9] = 2;
  const rows = Buffer.concat(Array.from({length: 8}, () => Buffer.from([0, ...Array(8).fill([200, 40, 160]).flat()])));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
})();
const probeDatabase = JSON.stringify({collections: [{name: 'Probes', description: 'Served by the test.', size: {x: 1, y: 1},
                                                     collectibles: [{name: 'Probe', picture: 'collections/probes/probe.png'}]}]});

async function serve({port = 0, newBuild = ''} = {}) {
  const defaults = JSON.parse(fs.readFileSync(path.join(root, 'assets/config/RemoteConfigDefaults.json'), 'utf8'));
  const config = JSON.stringify({...defaults, maxTries: 4});
  const served = {requests: [], missing: [], endless: 'not asked', bytesSent: 0, sent: [], newBuild};
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://localhost');
    served.requests.push(address.pathname);
    const file = address.pathname === '/' ? 'index.html' : address.pathname.slice(1);
    const sitePath = path.join(site, file);
    if (!file.includes('/') && !file.startsWith('.') && fs.existsSync(sitePath) && fs.statSync(sitePath).isFile()) {
      let body = fs.readFileSync(sitePath);
      // Another build, as the worker sees it: another id, and one file (the large maskable icon)
      // changed.
      if (file === 'sw.js' && served.newBuild)
        body = Buffer.from(body.toString().replace(/const BUILD = '[^']*'/, `const BUILD = '${served.newBuild}'`)
                                          .replace(/\["icon-maskable-512\.png","[0-9a-f]+"\]/, `["icon-maskable-512.png","${served.newBuild}"]`));
      // As a host would: the brotli copy where the browser takes it.
      const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding'};
      if (/\bbr\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(sitePath + '.br') && file !== 'sw.js') {
        body = fs.readFileSync(sitePath + '.br');
        headers['Content-Encoding'] = 'br';
        served.brotli = (served.brotli || 0) + 1;
      }
      response.writeHead(200, headers);
      served.bytesSent += body.length;
      served.sent.push({at: Date.now(), bytes: body.length});
      response.end(body);
    } else if (address.pathname === '/config.json') {
      response.writeHead(200, {'Content-Type': 'application/json'});
      response.end(config);
    } else if (address.pathname === '/remote/PuzzleWordList.json') {
      response.writeHead(200, {'Content-Type': 'application/json'});
      response.end(fs.readFileSync(path.join(root, 'assets/words/PuzzleWordList.json')));
    } else if (address.pathname === '/remote/GameCollectionDatabase.json') {
      response.writeHead(200, {'Content-Type': 'application/json'});
      response.end(probeDatabase);
    } else if (address.pathname === '/remote/collections/probes/probe.png') {
      response.writeHead(200, {'Content-Type': 'image/png'});
      response.end(probePicture);
    } else if (address.pathname === '/endless.json') {
      served.endless = 'running';
      response.writeHead(200, {'Content-Type': 'application/json'});
      response.write('{"maxTries": 4, "padding": "');
      const chunk = Buffer.alloc(64 * 1024, 'x');
      let chunks = 0;
      const timer = setInterval(() => {
        if (++chunks > 256) {
          clearInterval(timer);
          response.end('"}');
          served.endless = 'finished';
        } else {
          response.write(chunk);
        }
      }, 20);
      response.on('close', () => {
        clearInterval(timer);
        if (served.endless === 'running') served.endless = 'cut';
      });
    } else {
      served.missing.push(address.pathname);
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise(resolve => server.listen(port, '127.0.0.1', resolve));
  served.origin = `http://127.0.0.1:${server.address().port}`;
  served.close = () => new Promise(resolve => { server.closeAllConnections(); server.close(resolve); });
  return served;
}

// The site's files: each within reach, the first visit's compressed transfer and the wasm within
// their limits, the page on the current tags, the manifest with what an installed app needs.
function checkFiles() {
  const all = fs.readdirSync(site).sort();
  const files = all.filter(f => !/\.(br|gz)$/.test(f));
  for (const needed of ['index.html', 'manifest.webmanifest', 'sw.js', 'favicon.ico'])
    if (!files.includes(needed)) fail(`dist/ has no ${needed}: ${files.join(' ')}`);
  for (const ext of ['js', 'wasm', 'data'])
    if (!gameFile(ext)) fail(`dist/ has no keyloom.<digest>.${ext}: ${files.join(' ')}`);
  const sizes = Object.fromEntries(files.map(f => {
    const bytes = fs.readFileSync(path.join(site, f));
    for (const [suffix, decode] of [['.br', zlib.brotliDecompressSync], ['.gz', zlib.gunzipSync]])
      if (!all.includes(f + suffix) || !decode(fs.readFileSync(path.join(site, f + suffix))).equals(bytes)) fail(`dist/${f}${suffix} is not ${f} compressed`);
    return [f, {bytes: bytes.length, gzip: fs.statSync(path.join(site, f + '.gz')).size, brotli: fs.statSync(path.join(site, f + '.br')).size}];
  }));
  for (const ext of ['js', 'wasm', 'data']) {
    const name = gameFile(ext);
    const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('hex').slice(0, 12);
    if (name !== `keyloom.${digest}.${ext}`) fail(`${name} is not named by its contents (${digest})`);
  }
  const firstVisitGzip = Object.values(sizes).reduce((sum, s) => sum + s.gzip, 0);
  const firstVisitBrotli = Object.values(sizes).reduce((sum, s) => sum + s.brotli, 0);
  if (firstVisitGzip > limits.firstVisitGzip) fail(`a first visit transfers ${firstVisitGzip} bytes (gzip -9), over ${limits.firstVisitGzip}`);
  if (firstVisitBrotli > limits.firstVisitBrotli) fail(`a first visit transfers ${firstVisitBrotli} bytes (brotli), over ${limits.firstVisitBrotli}`);
  const wasmBytes = sizes[gameFile('wasm')].bytes;
  if (wasmBytes > limits.wasm) fail(`the wasm is ${wasmBytes} bytes, over ${limits.wasm}`);

  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  if (/apple-mobile-web-app-capable/.test(html)) fail('the page still has the deprecated apple-mobile-web-app-capable tag');
  if (!/<meta name="mobile-web-app-capable" content="yes">/.test(html)) fail('the page does not ask to run as an app');
  if (/SINGLE_FILE|data:application\/wasm/.test(html) || html.length > 20000) fail('the page carries the wasm inside it');

  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  const schemes = JSON.parse(fs.readFileSync(path.join(root, 'assets/ui/ColorSchemes.json'), 'utf8')).schemes;
  const background = schemes[0].secondary.toLowerCase();
  const expected = {name: 'Keyloom', display: 'standalone', orientation: 'any', start_url: './'};
  for (const [key, value] of Object.entries(expected))
    if (manifest[key] !== value) fail(`the manifest's ${key} is ${JSON.stringify(manifest[key])}, not ${JSON.stringify(value)}`);
  for (const key of ['theme_color', 'background_color'])
    if (String(manifest[key]).toLowerCase() !== background) fail(`the manifest's ${key} is ${manifest[key]}, not the scheme's ${background}`);
  const icons = manifest.icons || [];
  for (const [size, purpose] of [[192, 'any'], [512, 'any'], [192, 'maskable'], [512, 'maskable']]) {
    const icon = icons.find(i => i.sizes === `${size}x${size}` && (i.purpose || 'any').split(' ').includes(purpose));
    if (!icon) fail(`the manifest has no ${purpose} icon of ${size} pixels`);
    const drawn = fs.existsSync(path.join(site, icon.src)) ? pngSize(fs.readFileSync(path.join(site, icon.src))) : null;
    if (!drawn || drawn.width !== size || drawn.height !== size) fail(`the icon ${icon.src} is not a ${size} pixel PNG: ${JSON.stringify(drawn)}`);
  }
  return {sizes, firstVisitGzip, firstVisitBrotli, wasmBytes};
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'keyloom-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'],
});
const errors = [];
const warnings = [];
const logs = [];
// What the console showed without ?debug: nothing but errors belongs there.
const loud = [];
const phoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile Safari/537.36';
let lastState = null;

// A browser context with nothing kept. Puppeteer may still be letting go of a closed context's
// service worker when the next is asked for, which it reports as a missing session: ask again.
async function freshContext() {
  for (let attempt = 0; ; ++attempt) {
    try {
      return await browser.createBrowserContext();
    } catch (e) {
      if (attempt >= 3 || !/Session with given id not found/.test(e.message)) throw e;
      await sleep(500);
    }
  }
}

async function newPhonePage() {
  const page = await browser.newPage();
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => {
    if (m.type() === 'error') errors.push(m.text());
    if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text());
    logs.push(m.text());
    if (!/[?&]debug\b/.test(page.url())) loud.push(m.text());
  });
  await page.emulate({viewport: phone, userAgent: phoneAgent});
  return page;
}

try {
  const page = await newPhonePage();

  const call = (command, argument = '') =>
    page.evaluate((c, a) => JSON.parse(Module.ccall('keyloom_test', 'string', ['string', 'string'], [c, a])), command, argument);
  const state = () => call('state');
  lastState = state;

  async function load(address) {
    const started = Date.now();
    await page.goto(address);
    await until('the first frame', () => page.evaluate(() => window.Module && Module.firstFrameMs !== null));
    return {firstFrameMs: await page.evaluate(() => Module.firstFrameMs), wallMs: Date.now() - started};
  }

  // What the player sees, from a screenshot (what the compositor shows): the colours drawn, in
  // buckets of 32 levels per channel with how many pixels each has, and the edges that are one
  // line of pure black, bars the game's canvas left.
  async function lookAtScreen() {
    const png = await page.screenshot({encoding: 'base64'});
    return page.evaluate(async data => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const w = image.width, h = image.height;
      const pixels = context.getImageData(0, 0, w, h).data;
      const counts = {};
      for (let i = 0; i < pixels.length; i += 4) {
        const key = (pixels[i] >> 5) + ',' + (pixels[i + 1] >> 5) + ',' + (pixels[i + 2] >> 5);
        counts[key] = (counts[key] || 0) + 1;
      }
      const black = (x0, y0, dx, dy, n) => {
        for (let k = 0, x = x0, y = y0; k < n; ++k, x += dx, y += dy) {
          const i = 4 * (y * w + x);
          if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 0) return false;
        }
        return true;
      };
      const edges = {top: black(0, 0, 1, 0, w), bottom: black(0, h - 1, 1, 0, w), left: black(0, 0, 0, 1, h), right: black(w - 1, 0, 0, 1, h)};
      return {counts, bars: Object.keys(edges).filter(edge => edges[edge])};
    }, png);
  }
  const colours = async () => (await lookAtScreen()).counts;
  const edgeBars = async () => (await lookAtScreen()).bars;

  // Touches the middle of a control, where the game says the page shows it (CSS pixels).
  // A control of a screen still fading in is not reachable yet: wait for it rather than miss.
  async function touch(name) {
    let rect;
    await until(`control '${name}' to be there to touch`, async () => (rect = (await state()).controlRects[name]) !== undefined);
    const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return {x: r.x, y: r.y}; });
    await page.touchscreen.tap(box.x + rect[0] + rect[2] / 2, box.y + rect[1] + rect[3] / 2);
  }

  // The page turned to another phone's shape: the game takes the new window at once.
  async function resizeTo(width, height) {
    await page.setViewport({...phone, width, height});
    await until(`the game to take a ${width} x ${height} window`, async () => {
      const w = (await state()).window;
      return w.width === width && w.height === height;
    });
    await sleep(400);
  }

  // At every phone shape the canvas covers the page without bars, the text is readable and the
  // keys are tall enough; pictures of each when asked. The page ends at the phone's own shape.
  const seenShapes = [];
  async function checkShapes(screen) {
    for (const [width, height] of phoneShapes) {
      await resizeTo(width, height);
      const s = await state();
      const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
      if (box.join() !== [0, 0, width, height].join()) fail(`at ${width} x ${height} the canvas covers ${box.join()}, not the page`);
      if (Math.abs(s.canvas[0] / s.canvas[1] - width / height) > 0.01) fail(`at ${width} x ${height} the game's canvas is ${s.canvas.join(' x ')}`);
      const bars = await edgeBars();
      if (bars.length) fail(`the ${screen} at ${width} x ${height} has bars at the ${bars.join(', ')}`);
      if (!s.smallestText || s.smallestText.px < smallestTextPx) fail(`the ${screen} at ${width} x ${height} has text of ${JSON.stringify(s.smallestText)}`);
      const keys = Object.entries(s.controlRects).filter(([name]) => /^Key/.test(name));
      const shortest = keys.reduce((least, [name, r]) => (!least || r[3] < least[1][3] ? [name, r] : least), null);
      if (screen === 'game' && (!shortest || shortest[1][3] < shortestKeyPx)) fail(`at ${width} x ${height} the shortest key is ${JSON.stringify(shortest)}`);
      for (const [name, r] of Object.entries(s.controlRects))
        if (r[0] < -0.5 || r[1] < -0.5 || r[0] + r[2] > width + 0.5 || r[1] + r[3] > height + 0.5) fail(`${name} at ${r.join()} is outside the ${width} x ${height} page`);
      seenShapes.push(`${screen} ${width}x${height}: text ${s.smallestText.px.toFixed(1)} px` + (shortest ? `, keys ${shortest[1][3].toFixed(1)} px` : ''));
      if (shots) await page.screenshot({path: path.join(shots, `web-${screen}-${width}x${height}.png`)});
    }
    await resizeTo(phone.width, phone.height);
  }

  // A notch and a home bar, as the browser reports them through env(safe-area-inset-*), upright and
  // on its side: the page hands them to the game, which keeps them as the canvas's safe area.
  async function checkSafeArea() {
    const cdp = await page.createCDPSession();
    const cases = [[phone.width, phone.height, {top: 47, right: 0, bottom: 34, left: 0}],
                   [phone.height, phone.width, {top: 0, right: 47, bottom: 21, left: 47}]];
    for (const [width, height, insets] of cases) {
      await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
      await resizeTo(width, height - 1);
      await resizeTo(width, height);
      const s = await state();
      const k = s.canvas[0] / width;
      const expected = [insets.left * k, insets.top * k, (width - insets.left - insets.right) * k, (height - insets.top - insets.bottom) * k];
      if (s.safeArea.some((v, i) => Math.abs(v - expected[i]) > 1)) fail(`at ${width} x ${height} with insets ${JSON.stringify(insets)} the game's safe area is ${s.safeArea.join()}, not ${expected.join()}`);
      const inInsets = Object.entries(s.controlRects).filter(([, r]) => r[0] < insets.left - 0.5 || r[1] < insets.top - 0.5 ||
        r[0] + r[2] > width - insets.right + 0.5 || r[1] + r[3] > height - insets.bottom + 0.5).map(([n]) => n);
      if (inInsets.length) fail(`at ${width} x ${height} with insets ${JSON.stringify(insets)} these controls are under them: ${inInsets.join(' ')}`);
      seenShapes.push(`${width}x${height} safe area ${s.safeArea.map(v => v.toFixed(0)).join(',')}, no control in the insets`);
      if (shots) await page.screenshot({path: path.join(shots, `web-safe-area-${width}x${height}.png`)});
    }
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, right: 0, bottom: 0, left: 0}});
    await resizeTo(phone.width, phone.height - 1);
    await resizeTo(phone.width, phone.height);
    await cdp.detach();
  }

  // The keyboard slides in with the game screen; a touch during the slide may miss its key.
  async function keyboardAtRest() {
    const a = await call('rect', 'KeyReturn');
    await sleep(100);
    const b = await call('rect', 'KeyReturn');
    return !a.error && JSON.stringify(a) === JSON.stringify(b);
  }

  // A game starts from the menu's Play button; the first one opens the help over it, which a
  // player closes with OK before typing.
  async function startGame() {
    await until('the menu', async () => (await state()).panel === 'MenuPanel');
    await touch('PlayButton');
    await until('a game to start', async () => { const s = await state(); return s.terminal.program === 'WordPuzzle' && !s.terminal.printing; });
    await sleep(500);
    const modal = (await state()).modalTitle;
    if (modal !== null) {
      // A screen reader finds the dialog as a dialog, named by its title, its buttons in it.
      const dialogs = await readerNodes('dialog');
      const holdsButton = node => (node.children || []).some(c => c.role === 'button' || holdsButton(c));
      if (!dialogs.some(d => d.name === modal && holdsButton(d)))
        fail(`the ${modal} dialog is not read as a dialog with its buttons: ${JSON.stringify(dialogs)}`);
      await touch('OkButton');
      await until('the help to close', async () => (await state()).modal === null);
    }
    await until('the keyboard to come to rest', keyboardAtRest);
  }

  async function guess(word) {
    for (const letter of word.toUpperCase()) {
      await touch('Key' + letter);
      await sleep(30);
    }
    await until(`'${word}' in the input line`, async () => (await state()).terminal.input.toLowerCase() === word);
    await touch('KeyReturn');
    await until(`'${word}' to be printed`, async () => {
      const s = await state();
      return (s.terminal.input === '' || s.terminal.program !== 'WordPuzzle') && !s.terminal.printing;
    });
  }

  async function playToTheEnd(firstWord) {
    let used = 0;
    for (const word of [firstWord, ...words.slice(100, 120)]) {
      if ((await state()).terminal.program !== 'WordPuzzle') break;
      await guess(word);
      ++used;
    }
    await until('the game to end', async () => { const s = await state(); return s.terminal.program !== 'WordPuzzle' && !s.terminal.printing; }, 30000);
    await until('the summary', async () => (await state()).panel === 'SummaryPanel');
    // Let the summary's fades and the keyboard's slide finish.
    await sleep(2000);
    return used;
  }

  // What the screen reader was last handed, and the buttons it finds, by name, from Chromium's
  // accessibility tree.
  // The nodes of one role in Chromium's accessibility tree, as a screen reader finds them.
  async function readerNodes(role) {
    const found = [];
    const walk = node => {
      if (!node) return;
      if (node.role === role) found.push(node);
      (node.children || []).forEach(walk);
    };
    walk(await page.accessibility.snapshot({interestingOnly: false}));
    return found;
  }
  const spoken = async () => (await page.evaluate(() => document.getElementById('announcer').textContent)).replace(/\u00a0/g, '').trim();
  async function buttonNames() {
    const names = [];
    const walk = node => {
      if (!node) return;
      if (node.role === 'button') names.push(node.name);
      (node.children || []).forEach(walk);
    };
    walk(await page.accessibility.snapshot());
    return names;
  }
  // Activates the button a screen reader knows by `label` (or by `label` and a state), as its
  // double tap does.
  async function activate(label) {
    const found = await page.evaluate(label => {
      const button = [...document.querySelectorAll('#controls button')].find(b => {
        const name = b.getAttribute('aria-label');
        return name === label || name.startsWith(label + ', ');
      });
      if (button) button.click();
      return !!button;
    }, label);
    if (!found) fail(`no button named '${label}': ${(await buttonNames()).join(' | ')}`);
  }
  // The buttons show nothing: the page looks the same with them hidden. The cursor blinks, so
  // a difference is looked at again.
  async function buttonsUnseen() {
    for (let attempt = 0; attempt < 20; ++attempt) {
      const shown = await page.screenshot();
      await page.evaluate(() => { document.getElementById('controls').style.visibility = 'hidden'; });
      const hidden = await page.screenshot();
      await page.evaluate(() => { document.getElementById('controls').style.visibility = ''; });
      if (shown.equals(hidden)) return true;
    }
    return false;
  }

  const gamesPlayed = () => page.evaluate(() => {
    const entry = localStorage.getItem('keyloom/TotalGamesByOutcome');
    if (!entry || !entry.startsWith('s:')) return 0;
    const outcomes = JSON.parse(decodeURIComponent(entry.slice(2)));
    return Object.values(outcomes).reduce((sum, n) => sum + n, 0);
  });

  const {sizes, firstVisitGzip, firstVisitBrotli, wasmBytes} = checkFiles();
  const served = await serve();
  const home = `${served.origin}/?seed=${seed}`;
  let offlineGuesses = 0;
  let reloadMs = [];
  try {
    // The first load draws the menu.
    const first = await load(home);
    await until('the menu to be typed out', async () => { const s = await state(); return s.panel === 'MenuPanel' && !s.terminal.printing; });
    await sleep(300);
    const before = await colours();
    const drawn = Object.entries(before).filter(([key, n]) => key !== '0,0,0' && n > 500);
    if (drawn.length < 3) fail('the first frame shows next to nothing: ' + JSON.stringify(drawn));
    if (shots) await page.screenshot({path: path.join(shots, 'web-menu.png')});
    await checkShapes('menu');
    if ((await gamesPlayed()) !== 0) fail('a fresh browser profile already holds statistics');
    for (const asked of ['/' + gameFile('wasm'), '/' + gameFile('data'), '/' + gameFile('js'), '/favicon.ico', '/manifest.webmanifest'])
      if (!served.requests.includes(asked)) fail(`the page never asked for ${asked}: ${served.requests.join(' ')}`);
    const worker = await page.evaluate(() => navigator.serviceWorker.ready.then(r => r.active ? r.active.scriptURL : null));
    if (!worker || !worker.endsWith('/sw.js')) fail('no service worker is active: ' + worker);

    // Sound waits for the player's first touch (browsers allow none before it), then opens.
    const audioContext = () => page.evaluate(() => Module.keyloomPage.soundOpen());
    if (await audioContext()) fail('the page opened its sound before any touch');

    // The physical keyboard types the terminal's commands, as on the desktop: "ls" opens the
    // collection and "home" brings the menu back. One key a frame, as a person types.
    async function typeCommand(command) {
      for (const letter of command) {
        await page.keyboard.press(letter);
        await sleep(60);
      }
      await page.keyboard.press('Enter');
    }
    await typeCommand('ls');
    await until('the collection from a typed "ls"', async () => (await state()).panel === 'CollectionPanel');
    await sleep(500);
    await typeCommand('home');
    await until('the menu from a typed "home"', async () => (await state()).panel === 'MenuPanel');
    await sleep(500);

    // A guess typed by touch comes back in colours the first frame did not have.
    await startGame();
    await checkShapes('game');
    await checkSafeArea();
    await until('the keyboard to come to rest', keyboardAtRest);
    await until('the sound to open after the first touches', audioContext);
    const word = words[50];
    await guess(word);
    const after = await colours();
    const added = Object.keys(after).filter(key => !(key in before) && after[key] > 200);
    if (added.length === 0) fail('the guess is not drawn in any new colour');
    const output = (await state()).outputMarkup;
    if (!/<color=#[0-9a-f]{6}>/i.test(output) || !output.toLowerCase().includes(word[0])) fail('the guess is not coloured in the terminal: ' + output.slice(-400));
    if (shots) await page.screenshot({path: path.join(shots, 'web-guess.png')});

    const told = '(in place|elsewhere|not in the password)';
    const sentence = new RegExp(`^Guess 1: ${[...word.toUpperCase()].map(l => `${l} ${told}`).join(', ')}\\. 5 tries left\\.$`);
    if (!sentence.test(await spoken())) fail('the live region does not spell out the guess: ' + JSON.stringify(await spoken()));
    // The board reads as the screen's heading and a list of the guesses so far.
    const headings = (await readerNodes('heading')).map(h => h.name);
    if (!headings.includes('Game')) fail('the game screen has no heading: ' + JSON.stringify(headings));
    const rows = await page.evaluate(() => [...document.querySelectorAll('#board li')].map(li => li.textContent));
    const row = new RegExp(`^Guess 1: ${word}\\. ${[...word.toUpperCase()].map(l => `${l} ${told}`).join(', ')}\\.$`);
    if (rows.length !== 1 || !row.test(rows[0])) fail('the board does not list the guess: ' + JSON.stringify(rows));
    if (!(await readerNodes('list')).some(l => l.name === 'Guesses')) fail('the guesses are not read as a list');
    const names = await buttonNames();
    for (const letter of 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')
      if (!names.some(n => n === letter || n.startsWith(letter + ', '))) fail(`no button for the key ${letter}: ${names.join(' | ')}`);
    for (const letter of word.toUpperCase())
      if (!names.some(n => new RegExp(`^${letter}, ${told}$`).test(n))) fail(`the key ${letter} does not say what the guess told: ${names.join(' | ')}`);
    for (const key of ['Enter', 'Delete', 'ESC']) if (!names.includes(key)) fail(`no button named ${key}: ${names.join(' | ')}`);
    if (!(await buttonsUnseen())) fail('the buttons over the canvas can be seen');
    const letter = words[51][0].toUpperCase();
    await activate(letter);
    await until(`the ${letter} button to type its letter`, async () => (await state()).terminal.input === letter);
    await activate('Delete');
    await until('the Delete button to delete it', async () => (await state()).terminal.input === '');
    var tries = 1 + await playToTheEnd(words[51]);
    if (!/(ACCESS GRANTED|SYSTEM LOCKED)\. The password was [a-z]{5}\./.test(await spoken())) fail('the summary is not announced: ' + JSON.stringify(await spoken()));
    if (!(await buttonNames()).some(n => n === 'NEXT' || n === 'RETRY')) fail('the summary has no button to play again: ' + (await buttonNames()).join(' | '));
    if (shots) await page.screenshot({path: path.join(shots, 'web-game-over.png')});
    if ((await gamesPlayed()) !== 1) fail('the finished game is not in the statistics');

    // After a reload the statistics are still there, and the next game adds to them; the page
    // now comes from the service worker.
    var second = await load(home);
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) fail('the reloaded page is not served by the service worker');
    if ((await gamesPlayed()) !== 1) fail('the statistics did not survive the reload');
    await startGame();
    await playToTheEnd(words[52]);
    if ((await gamesPlayed()) !== 2) fail('the game after the reload did not add to the kept statistics');

    // An idle page draws only what changes (the blinking cursor).
    const idleStart = (await state()).framesDrawn;
    await sleep(2000);
    var idleFrames = (await state()).framesDrawn - idleStart;
    // A page that redraws every animation frame would draw about 120 here.
    if (idleFrames > 40) fail(`an idle page drew ${idleFrames} frames in 2 s`);

    // A game survives a reload: two guesses, the page goes away, and the next start offers to go
    // on at the same try with the same guesses. Leaving it on purpose then counts it once.
    await load(home);
    await startGame();
    for (const word of [words[60], words[61]]) await guess(word);
    const cutOff = (await state()).terminal.output;
    if (!cutOff.includes('Tries: 4')) fail('the two guesses did not leave the game running: ' + cutOff);
    await load(home);
    await until('the offer to go on', async () => (await state()).modalTitle === 'RESUME');
    await sleep(500);
    if (shots) await page.screenshot({path: path.join(shots, 'web-resume.png')});
    await touch('YesButton');
    await until('the game to go on', async () => { const s = await state(); return s.terminal.program === 'WordPuzzle' && !s.terminal.printing && s.modal === null; });
    const resumed = (await state()).terminal.output;
    if (resumed !== cutOff) fail('the game did not go on at the same try: ' + JSON.stringify(resumed) + ' after ' + JSON.stringify(cutOff));
    await until('the keyboard to come to rest', keyboardAtRest);
    await touch('EscapeButton');
    await until('the leave dialog', async () => (await state()).modalTitle === 'LEAVE');
    await sleep(500);
    await touch('YesButton');
    await until('the menu after leaving', async () => (await state()).panel === 'MenuPanel');
    if ((await gamesPlayed()) !== 3) fail('the game taken up again is not counted once: ' + (await gamesPlayed()));

    // The page fetches its configuration from the address in its query string, and stops reading
    // one that grows past the size limit.
    await load(`${home}&config-url=${served.origin}/config.json`);
    await until('the configuration to be fetched', async () => served.requests.includes('/config.json'));
    await sleep(300);
    await startGame();
    if (!(await state()).terminal.output.includes('Tries: 4')) fail('the fetched configuration (4 tries) is not in force: ' + (await state()).terminal.output);

    await load(`${home}&debug&config-url=${served.origin}/endless.json`);
    await until('the endless configuration to be cut off', async () => served.endless !== 'running', 10000);
    if (served.endless !== 'cut') fail('the page read an oversized configuration to its end');
    await until('a warning about the oversized configuration', async () => warnings.some(w => w.includes('larger than the limit')));
    await startGame();
    if (!(await state()).terminal.output.includes('Tries: 6')) fail('the defaults (6 tries) are not in force after a refused configuration');

    // With ?assets-url= the collection pictures come from there and are kept for the renderer.
    await load(`${home}&debug&assets-url=${served.origin}/remote`);
    await until('the fetched collection database', async () => logs.some(l => l.includes('Fetched collection database of 1 collections')));
    if (!served.requests.includes('/remote/collections/probes/probe.png')) fail('the collection picture was never asked for: ' + served.requests.join(' '));
    if (warnings.some(w => w.includes('pictures of the fetched collections could not be'))) fail('the fetched picture was not kept: ' + warnings.join(' | '));

    // Copying the version says whether it copied. A page over a LAN address is no secure context
    // and has no clipboard API; the copy command works there, and when the browser refuses that
    // too the dialog says so.
    await load(home);
    await until('the menu', async () => (await state()).panel === 'MenuPanel');
    await touch('SettingsButton');
    await until('the settings', async () => (await state()).panel === 'SettingsPanel');
    await sleep(600);
    for (const refuse of [false, true]) {
      await page.evaluate(refuseCopies => {
        Object.defineProperty(window, 'isSecureContext', {value: false, configurable: true});
        window.copyCommands = [];
        const original = Document.prototype.execCommand;
        document.execCommand = function(command, ...rest) {
          const done = refuseCopies ? false : original.call(this, command, ...rest);
          window.copyCommands.push({command, done, text: String(document.activeElement && document.activeElement.value)});
          return done;
        };
      }, refuse);
      await touch('SettingsVersion');
      await until('the copy dialog', async () => (await state()).modal !== null);
      const title = (await state()).modalTitle;
      const commands = await page.evaluate(() => window.copyCommands);
      if (!commands.some(c => c.command === 'copy')) fail('the page did not try the copy command: ' + JSON.stringify(commands));
      if (refuse && title !== 'FAILED') fail(`a refused copy shows ${title}`);
      if (!refuse && title !== 'SUCCESS') fail(`a copy by the copy command shows ${title}: ${JSON.stringify(commands)}`);
      if (shots && refuse) await page.screenshot({path: path.join(shots, 'web-copy-failed.png')});
      await sleep(400);
      await touch('OkButton');
      await until('the dialog to close', async () => (await state()).modal === null);
      await sleep(400);
    }
    for (let i = 0; i < 4; ++i) reloadMs.push((await load(home)).firstFrameMs);
    reloadMs.push(second.firstFrameMs);
    var firstLoad = first;
  } finally {
    await served.close();
  }

  // Offline: with the server gone, the service worker's copy loads and plays a whole game.
  const offline = await load(home);
  await startGame();
  offlineGuesses = await playToTheEnd(words[53]);
  if ((await gamesPlayed()) !== 4) fail('the game played offline is not in the statistics');

  // The game hears what the player asked the system for: reduced motion, more contrast (or a
  // forced-colours theme), or nothing of the kind; with nothing stored its settings follow.
  {
    const other = await newPhonePage();
    const site = await serve();
    try {
      const cdp = await other.createCDPSession();
      for (const [features, expected] of [
        [[{name: 'prefers-reduced-motion', value: 'reduce'}, {name: 'prefers-contrast', value: 'more'}], {reducedMotion: true, highContrast: true}],
        [[{name: 'prefers-reduced-motion', value: 'no-preference'}, {name: 'prefers-contrast', value: 'no-preference'}], {reducedMotion: false, highContrast: false}],
        [[{name: 'prefers-reduced-motion', value: 'no-preference'}, {name: 'forced-colors', value: 'active'}], {reducedMotion: false, highContrast: true}]]) {
        await cdp.send('Emulation.setEmulatedMedia', {features});
        // Nothing stored: what one case's game kept must not stand in the next one's way.
        await other.goto(`${site.origin}/favicon.ico`);
        await other.evaluate(() => localStorage.clear());
        await other.goto(`${site.origin}/?seed=${seed}`);
        await until('the first frame', () => other.evaluate(() => window.Module && Module.firstFrameMs !== null));
        const {prefers, settings} = await other.evaluate(() => JSON.parse(Module.ccall('keyloom_test', 'string', ['string', 'string'], ['state', ''])));
        if (prefers.reducedMotion !== expected.reducedMotion || prefers.highContrast !== expected.highContrast)
          fail(`with ${JSON.stringify(features)} the game hears ${JSON.stringify(prefers)}, not ${JSON.stringify(expected)}`);
        if (settings.reducedMotion !== expected.reducedMotion || settings.highContrast !== expected.highContrast)
          fail(`with ${JSON.stringify(features)} and nothing stored the settings are ${JSON.stringify(settings)}, not ${JSON.stringify(expected)}`);
      }
    } finally {
      await other.close();
      await site.close();
    }
  }

  // A keyboard alone plays a whole first game with real key presses: Tab moves the game's focus
  // ring (drawn on the canvas) to PLAY, Enter presses it, the help opens with OK focused and
  // Enter closes it, letters and Enter guess, Escape asks to leave with NO focused and Escape
  // again stays, and the game plays on to the summary.
  let keyboardGame = null;
  {
    const context = await freshContext();
    const other = await context.newPage();
    other.on('pageerror', e => errors.push(e.message));
    await other.emulate({viewport: phone, userAgent: phoneAgent});
    const site = await serve();
    try {
      const ask = () => other.evaluate(() => JSON.parse(Module.ccall('keyloom_test', 'string', ['string', 'string'], ['state', ''])));
      const mainState = lastState;
      lastState = ask;
      // In front: the keys go to it, and its frames are not held back behind the other page.
      await other.bringToFront();
      await other.goto(`${site.origin}/?seed=${seed}`);
      await until('the menu typed out', async () => { const s = await other.evaluate(() => window.Module && Module.firstFrameMs !== null) && await ask(); return s && s.panel === 'MenuPanel' && !s.terminal.printing; });
      const before = await other.screenshot();
      const presses = [];
      for (let i = 0; i < 30 && (await ask()).focus?.name !== 'PlayButton'; ++i) {
        await other.keyboard.press('Tab');
        await sleep(120);
        presses.push((await ask()).focus?.name);
      }
      if ((await ask()).focus?.name !== 'PlayButton') fail('Tab never brought the focus to PLAY: ' + presses.join(' '));
      await sleep(200);
      if ((await other.screenshot()).equals(before)) fail('the focus ring is not drawn');
      if (shots) await other.screenshot({path: path.join(shots, 'web-focus-ring.png')});
      await other.keyboard.press('Enter');
      await until('the help over the first game', async () => (await ask()).modal !== null, 20000);
      await until('OK focused in the help', async () => (await ask()).focus?.name === 'OkButton');
      await sleep(400);
      await other.keyboard.press('Enter');
      await until('the help to close', async () => { const s = await ask(); return s.modal === null && s.terminal.program === 'WordPuzzle' && !s.terminal.printing; });
      await other.keyboard.press('Escape');
      await until('the leave dialog', async () => (await ask()).modalTitle === 'LEAVE');
      await until('NO focused in the leave dialog', async () => (await ask()).focus?.name === 'NoButton');
      await sleep(400);
      await other.keyboard.press('Escape');
      await until('the leave dialog to close', async () => { const s = await ask(); return s.modal === null && s.terminal.program === 'WordPuzzle'; });
      // Keys typed while the dialog still fades out do nothing, as under any dialog.
      await sleep(800);
      let guesses = 0;
      for (const word of [words[54], ...words.slice(120, 140)]) {
        if ((await ask()).terminal.program !== 'WordPuzzle') break;
        // A letter at a time, each seen on the input line before the next (a busy machine's slow
        // frames must not run two key presses into one).
        for (let k = 1; k <= word.length; ++k) {
          await other.keyboard.press(word[k - 1]);
          await until(`'${word.slice(0, k)}' typed`, async () => (await ask()).terminal.input.toLowerCase() === word.slice(0, k));
        }
        await other.keyboard.press('Enter');
        ++guesses;
        // Judged once its line is printed; keys typed while the terminal prints wait or drop.
        await until(`'${word}' judged`, async () => {
          const s = await ask();
          return s.terminal.program !== 'WordPuzzle' || (s.terminal.input === '' && !s.terminal.printing && s.terminal.output.includes(word.toUpperCase()));
        });
        await sleep(300);
      }
      await until('the summary after a keyboard-only game', async () => (await ask()).panel === 'SummaryPanel', 30000);
      keyboardGame = guesses;
      lastState = mainState;
    } finally {
      await context.close();
      await site.close();
    }
  }

  // A browser that cannot run the game says which can, whether it finds out before loading or
  // when the compiler refuses the wasm.
  for (const how of ['validate', 'compile']) {
    const other = await newPhonePage();
    const site = await serve();
    try {
      await other.evaluateOnNewDocument(how => {
        if (how === 'validate') WebAssembly.validate = () => false;
        else WebAssembly.instantiateStreaming = () => Promise.reject(new WebAssembly.CompileError('tail calls are not enabled'));
      }, how);
      await other.goto(site.origin + '/');
      await until('the browser message', () => other.evaluate(() => document.getElementById('status').innerText.includes('Firefox')));
      const text = await other.evaluate(() => document.getElementById('status').innerText);
      for (const needed of ['Chrome', 'Firefox 121', 'Safari 18.2']) if (!text.includes(needed)) fail(`the message (${how}) does not name ${needed}: ${text}`);
      if (/CompileError|stopped/.test(text)) fail(`the message (${how}) shows the compiler's error: ${text}`);
      if (shots && how === 'validate') await other.screenshot({path: path.join(shots, 'web-unsupported.png')});
    } finally {
      await other.close();
      await site.close();
    }
  }

  // On slow 4G (150 ms round trips, 1.6 Mbps down) with a processor four times slower, in a
  // browser context with nothing kept: every file is asked for at once, the progress bar counts
  // every byte up to the first frame, and the first frame comes within 1.1 times the floor, the
  // bytes sent over the bandwidth plus three round trips (the page, then its files, then the
  // rest of a connection's set-up).
  const slowProfile = {latencyMs: 150, bitsPerSecond: 1.6e6};
  // The first visit checks the progress bar; three more, looked at only for their first frame,
  // are timed, and their median counted: one busy moment of the machine is not the page's.
  const slowLoads = [];
  for (let run = 0; run < 4; ++run) {
    const context = await freshContext();
    const other = await context.newPage();
    await other.emulate({viewport: phone, userAgent: phoneAgent});
    const slow = await serve();
    try {
      const cdp = await other.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: slowProfile.latencyMs,
                     downloadThroughput: slowProfile.bitsPerSecond / 8, uploadThroughput: slowProfile.bitsPerSecond / 16});
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
      await other.goto(slow.origin + '/', {waitUntil: []});
      const framed = () => other.evaluate(() => !!window.Module && Module.firstFrameMs !== null).catch(() => false);
      if (run > 0) {
        await until('the first frame on a slow network', async () => (await sleep(200), framed()), 60000);
      } else {
        const seen = [];
        let halfway = false;
        await until('the first frame on a slow network', async () => {
          const now = await other.evaluate(() => !document.getElementById('bar') ? {shown: false} :
                                                  ({percent: Number(document.getElementById('progress').getAttribute('aria-valuenow')),
                                                    shown: getComputedStyle(document.getElementById('status')).display !== 'none',
                                                    width: document.getElementById('bar').getBoundingClientRect().width})).catch(() => ({shown: false}));
          if (now.shown) seen.push(now);
          if (!halfway && now.percent >= 45 && now.percent <= 60) {
            halfway = true;
            if (shots) await other.screenshot({path: path.join(shots, 'web-progress.png')});
          }
          return framed();
        }, 60000);
        const partial = seen.filter(s => s.percent > 5 && s.percent < 95);
        if (partial.length < 3) fail('the progress bar showed no steps between start and end: ' + JSON.stringify(seen.map(s => s.percent)));
        if (seen.some((s, i) => i > 0 && s.percent < seen[i - 1].percent)) fail('the progress bar went back: ' + JSON.stringify(seen.map(s => s.percent)));
        if (!partial.every(s => s.width > 0)) fail('the progress bar is not drawn');
      }
      // At once: each of the game's files was asked for before any of them had arrived.
      const game = ['js', 'wasm', 'data'].map(ext => gameFile(ext));
      const timing = await other.evaluate(names => names.map(name => {
        const entry = performance.getEntriesByType('resource').find(e => e.name.endsWith('/' + name));
        return entry ? [entry.startTime, entry.responseEnd] : null;
      }), game);
      if (timing.some(t => !t) || Math.max(...timing.map(t => t[0])) >= Math.min(...timing.map(t => t[1])))
        fail('the game\'s files were not asked for at once: ' + JSON.stringify(game.map((f, k) => [f, timing[k]])));
      // The bytes the server began to send before the first frame (the worker's copies come after).
      const {firstFrameMs, framedAt} = await other.evaluate(() => ({firstFrameMs: Module.firstFrameMs, framedAt: performance.timeOrigin + Module.firstFrameMs}));
      const bytes = slow.sent.filter(s => s.at <= framedAt).reduce((sum, s) => sum + s.bytes, 0);
      const floorMs = bytes * 8 / slowProfile.bitsPerSecond * 1000 + 3 * slowProfile.latencyMs;
      if (run > 0) slowLoads.push({firstFrameMs, floorMs, ratio: firstFrameMs / floorMs, bytes, brotli: slow.brotli || 0});
    } finally {
      await context.close();
      await slow.close();
    }
  }
  // Printed, not asserted: a time depends on how busy the machine is (the target is 1.1).
  const slowFirstFrame = [...slowLoads].sort((a, b) => a.ratio - b.ratio)[1];

  // A new build served: its worker fetches only the file that changed beside the running version
  // and waits while the page is open, offering UPDATE READY on the menu but not during a game;
  // the next start runs the new one and the old copies are gone. A player who takes the update
  // gets the new version at once.
  {
    const updated = await serve({port: Number(new URL(home).port), newBuild: 'next'});
    try {
      await load(home);
      const kept = () => page.evaluate(() => caches.keys());
      // Installed, it waits: it does not take over the page that is open.
      await until('the new version to be fetched and wait', () => page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => !!r.waiting)), 10000);
      if ((await kept()).length !== 2) fail('the running version was dropped under the open page: ' + (await kept()).join(' '));
      // The worker asks for its files by name ('/' is the page's own navigation or the browser's
      // look at the manifest's start address).
      const fetched = updated.requests.filter(p => p !== '/sw.js' && p !== '/');
      if (fetched.join() !== '/icon-maskable-512.png') fail('the new worker fetched more than the file that changed: ' + fetched.join(' '));
      const offered = () => page.evaluate(() => !document.getElementById('update').hidden);
      await until('the menu', async () => (await state()).panel === 'MenuPanel');
      await until('UPDATE READY on the menu', offered);
      await sleep(300);
      if (shots) await page.screenshot({path: path.join(shots, 'web-update-ready.png')});
      await startGame();
      if (await offered()) fail('UPDATE READY shows during a game');
      await touch('EscapeButton');
      await until('the leave dialog', async () => (await state()).modalTitle === 'LEAVE');
      await sleep(500);
      if (await offered()) fail('UPDATE READY shows under a dialog');
      await touch('YesButton');
      await until('UPDATE READY back on the menu', offered);
      await page.close();
      lastState = null;
      // With no page open the new worker takes over and drops the old copies; a page opened
      // while it is still activating belongs to the old one, so the start is tried again.
      let next = null;
      let taken = false;
      for (let attempt = 0; attempt < 10 && !taken; ++attempt) {
        await sleep(1000);
        next = await newPhonePage();
        await next.goto(home);
        const keys = await next.evaluate(() => caches.keys());
        taken = keys.length === 1 && keys[0] === 'keyloom-next' && await next.evaluate(() => navigator.serviceWorker.controller !== null);
        if (!taken) await next.close();
      }
      if (!taken) fail('the new version did not take over at the next start');
      try {
        await until('the first frame of the new version', () => next.evaluate(() => window.Module && Module.firstFrameMs !== null));
        if (!(await next.evaluate(() => navigator.serviceWorker.controller !== null))) fail('the next start is not served by the new worker');
        // Taken at once: the page starts again on the version after it.
        updated.newBuild = 'third';
        await next.reload();
        await until('the first frame', () => next.evaluate(() => window.Module && Module.firstFrameMs !== null));
        await until('UPDATE READY for the third version', () => next.evaluate(() => !document.getElementById('update').hidden), 15000);
        // By keys: while it shows, UPDATE READY is the first stop of Tab, and Enter takes it.
        await next.keyboard.press('Tab');
        const focused = await next.evaluate(() => document.activeElement && document.activeElement.id);
        if (focused !== 'update') fail('Tab does not reach UPDATE READY: the focus is on ' + focused);
        await next.keyboard.press('Enter');
        await until('the page to start again on the version taken', async () => {
          const keys = await next.evaluate(() => caches.keys()).catch(() => []);
          return keys.join() === 'keyloom-third' && await next.evaluate(() => window.Module && Module.firstFrameMs !== null).catch(() => false);
        }, 15000);
      } finally {
        await next.close();
      }
    } finally {
      await updated.close();
    }
  }

  // The first frame of five first visits, each in a browser context of its own (nothing kept),
  // with no other page running beside them.
  const firstVisits = [];
  for (let i = 0; i < 5; ++i) {
    const context = await freshContext();
    const other = await context.newPage();
    await other.emulate({viewport: phone, userAgent: phoneAgent});
    const site = await serve();
    try {
      await other.goto(`${site.origin}/?seed=${seed}`);
      await until('the first frame', () => other.evaluate(() => window.Module && Module.firstFrameMs !== null));
      firstVisits.push(await other.evaluate(() => Module.firstFrameMs));
    } finally {
      await context.close();
      await site.close();
    }
  }

  if (errors.length) fail('the page reported errors: ' + errors.join(' | '));
  if (loud.length) fail('the console speaks without ?debug: ' + loud.slice(0, 5).join(' | '));
  if (!logs.some(l => /Word: [a-z]{5}/.test(l))) fail('?debug does not show the game\'s log');
  if (served.missing.length) fail('the page asked for files the site does not have: ' + served.missing.join(' '));
  // The tag of the old name made the browser warn of it on every load.
  if (warnings.some(w => /web-app-capable/.test(w))) fail('the page warns of its app tag: ' + warnings.filter(w => /web-app-capable/.test(w)).join(' | '));
  for (const [file, size] of Object.entries(sizes)) console.log(`web test: ${file} ${size.bytes} bytes, ${size.gzip} gzip -9, ${size.brotli} brotli`);
  for (const seen of seenShapes) console.log(`web test: ${seen}`);
  console.log(`web test: passed; first visit ${firstVisitBrotli} bytes brotli (limit ${limits.firstVisitBrotli}), ` +
              `${firstVisitGzip} bytes gzip -9 (limit ${limits.firstVisitGzip}); ` +
              `wasm ${wasmBytes} bytes (limit ${limits.wasm}); ` +
              `first frame median ${median(firstVisits).toFixed(0)} ms of five first visits (${firstVisits.map(ms => ms.toFixed(0)).join(', ')}), ` +
              `median ${median(reloadMs).toFixed(0)} ms of five reloads (${reloadMs.map(ms => ms.toFixed(0)).join(', ')}); ` +
              `offline reload ${offline.firstFrameMs.toFixed(0)} ms, its game took ${offlineGuesses} guesses; ` +
              `first game took ${tries} guesses; ${idleFrames} frames drawn in 2 s idle; keyboard-only game took ${keyboardGame} guesses; ` +
              `slow profile (${slowProfile.latencyMs} ms, ${slowProfile.bitsPerSecond / 1e6} Mbps, processor 4x slower) first frame ` +
              `${slowFirstFrame.firstFrameMs.toFixed(0)} ms, floor ${slowFirstFrame.floorMs.toFixed(0)} ms (${slowFirstFrame.bytes} bytes sent, ` +
              `${slowFirstFrame.brotli} files as brotli), ${slowFirstFrame.ratio.toFixed(2)} of it (target 1.1; median of ${slowLoads.map(l => l.ratio.toFixed(2)).join(', ')})`);
} catch (e) {
  console.error('web test: FAILED: ' + e.message);
  if (errors.length) console.error('page errors: ' + errors.join(' | '));
  process.exitCode = 1;
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
