// Plays dist/keyloom.html in Debian's headless Chromium, as a phone would: the first frame
// shows the game, commands typed on the keyboard move between screens, a game is started, guesses are typed by touching the on-screen keys until the
// game is won or lost, the guess shows up in colour, and after a reload the statistics are still
// there and grow with the next game; served over HTTP, it takes its configuration from the
// address in its query string and cuts off one that is too large. Usage: node web/test/page.test.mjs dist/keyloom.html
// Environment: CHROMIUM (the browser, default /usr/bin/chromium), KEYLOOM_WEB_SCREENSHOTS (a
// folder for phone-size screenshots; none when unset).

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const page_file = path.resolve(process.argv[2] || 'dist/keyloom.html');
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const shots = process.env.KEYLOOM_WEB_SCREENSHOTS || '';
const words = JSON.parse(fs.readFileSync(path.join(root, 'assets/words/PuzzleWordList.json'), 'utf8')).words;
const canvasSize = {width: 1080, height: 1920};
// A fixed seed makes the puzzles, and so the guesses needed, the same on every run.
const seed = 20240611;
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

function fail(message) { throw new Error(message); }
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function until(what, test, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) fail('timed out waiting for ' + what + (typeof lastState === 'function' ? ': ' + JSON.stringify(await lastState()) : ''));
    await sleep(50);
  }
}

// A loopback server for the page, a configuration of 4 tries, and one whose body never stops
// coming (64 KiB every 20 ms, up to 16 MiB); `endless` tells whether the page cut it off.
async function serve() {
  const html = fs.readFileSync(page_file);
  const defaults = JSON.parse(fs.readFileSync(path.join(root, 'assets/config/RemoteConfigDefaults.json'), 'utf8'));
  const config = JSON.stringify({...defaults, maxTries: 4});
  const served = {requests: [], endless: 'not asked'};
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://localhost');
    served.requests.push(address.pathname);
    if (address.pathname === '/keyloom.html') {
      response.writeHead(200, {'Content-Type': 'text/html'});
      response.end(html);
    } else if (address.pathname === '/config.json') {
      response.writeHead(200, {'Content-Type': 'application/json'});
      response.end(config);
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
    } else if (address.pathname === '/favicon.ico') {
      response.writeHead(204);
      response.end();
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  served.origin = `http://127.0.0.1:${server.address().port}`;
  served.close = () => new Promise(resolve => { server.closeAllConnections(); server.close(resolve); });
  return served;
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
let lastState = null;
try {
  const page = await browser.newPage();
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => {
    if (m.type() === 'error') errors.push(m.text());
    if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text());
  });
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile Safari/537.36'});

  const call = (command, argument = '') =>
    page.evaluate((c, a) => JSON.parse(Module.ccall('keyloom_test', 'string', ['string', 'string'], [c, a])), command, argument);
  const state = () => call('state');
  lastState = state;

  async function load(address = 'file://' + page_file + '?seed=' + seed) {
    const started = Date.now();
    await page.goto(address);
    await until('the first frame', () => page.evaluate(() => window.Module && Module.firstFrameMs !== null));
    return {firstFrameMs: await page.evaluate(() => Module.firstFrameMs), wallMs: Date.now() - started};
  }

  // Colours drawn on the canvas, in buckets of 32 levels per channel, with how many pixels
  // each has. The screenshot is what the compositor shows, so this is what a player sees.
  async function colours() {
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
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const counts = {};
      for (let i = 0; i < pixels.length; i += 4) {
        const key = (pixels[i] >> 5) + ',' + (pixels[i + 1] >> 5) + ',' + (pixels[i + 2] >> 5);
        counts[key] = (counts[key] || 0) + 1;
      }
      return counts;
    }, png);
  }

  // Touches the middle of a control, from its place on the game canvas.
  async function touch(name) {
    const rect = await call('rect', name);
    if (rect.error) fail(`no control '${name}' to touch: ${rect.error}`);
    const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return {x: r.x, y: r.y, width: r.width, height: r.height}; });
    const scale = Math.min(box.width / canvasSize.width, box.height / canvasSize.height);
    const left = box.x + (box.width - canvasSize.width * scale) / 2;
    const top = box.y + (box.height - canvasSize.height * scale) / 2;
    await page.touchscreen.tap(left + (rect.x + rect.width / 2) * scale, top + (rect.y + rect.height / 2) * scale);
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
    await until('a game to start', async () => { const s = await state(); return s.program === 'WordPuzzle' && !s.printing; });
    await sleep(500);
    if ((await state()).modal !== null) {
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
    await until(`'${word}' in the input line`, async () => (await state()).input.toLowerCase() === word);
    await touch('KeyReturn');
    await until(`'${word}' to be printed`, async () => {
      const s = await state();
      return (s.input === '' || s.program !== 'WordPuzzle') && !s.printing;
    });
  }

  async function playToTheEnd(firstWord) {
    let used = 0;
    for (const word of [firstWord, ...words.slice(100, 120)]) {
      if ((await state()).program !== 'WordPuzzle') break;
      await guess(word);
      ++used;
    }
    await until('the game to end', async () => { const s = await state(); return s.program !== 'WordPuzzle' && !s.printing; }, 30000);
    await until('the summary', async () => (await state()).panel === 'SummaryPanel');
    // Let the summary's fades and the keyboard's slide finish.
    await sleep(2000);
    return used;
  }

  const gamesPlayed = () => page.evaluate(() => {
    const entry = localStorage.getItem('keyloom/TotalGamesByOutcome');
    if (!entry || !entry.startsWith('s:')) return 0;
    const outcomes = JSON.parse(decodeURIComponent(entry.slice(2)));
    return Object.values(outcomes).reduce((sum, n) => sum + n, 0);
  });

  // The first load draws the menu.
  const first = await load();
  await until('the menu to be typed out', async () => { const s = await state(); return s.panel === 'MenuPanel' && !s.printing; });
  await sleep(300);
  const before = await colours();
  const drawn = Object.entries(before).filter(([key, n]) => key !== '0,0,0' && n > 500);
  if (drawn.length < 3) fail('the first frame shows next to nothing: ' + JSON.stringify(drawn));
  if (shots) await page.screenshot({path: path.join(shots, 'web-menu.png')});
  if ((await gamesPlayed()) !== 0) fail('a fresh browser profile already holds statistics');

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
  const word = words[50];
  await guess(word);
  const after = await colours();
  const added = Object.keys(after).filter(key => !(key in before) && after[key] > 200);
  if (added.length === 0) fail('the guess is not drawn in any new colour');
  const output = (await state()).output;
  if (!/<color=#[0-9a-f]{6}>/i.test(output) || !output.toLowerCase().includes(word[0])) fail('the guess is not coloured in the terminal: ' + output.slice(-400));
  if (shots) await page.screenshot({path: path.join(shots, 'web-guess.png')});
  const tries = 1 + await playToTheEnd(words[51]);
  if (shots) await page.screenshot({path: path.join(shots, 'web-game-over.png')});
  if ((await gamesPlayed()) !== 1) fail('the finished game is not in the statistics');

  // After a reload the statistics are still there, and the next game adds to them.
  const second = await load();
  if ((await gamesPlayed()) !== 1) fail('the statistics did not survive the reload');
  await startGame();
  await playToTheEnd(words[52]);
  if ((await gamesPlayed()) !== 2) fail('the game after the reload did not add to the kept statistics');

  // An idle page draws only what changes (the blinking cursor).
  const idleStart = (await state()).framesDrawn;
  await sleep(2000);
  const idleFrames = (await state()).framesDrawn - idleStart;
  // A page that redraws every animation frame would draw about 120 here.
  if (idleFrames > 40) fail(`an idle page drew ${idleFrames} frames in 2 s`);

  // Served over HTTP, as a phone gets it, the page fetches its configuration from the address in
  // its query string, and stops reading one that grows past the size limit.
  const served = await serve();
  try {
    await load(`${served.origin}/keyloom.html?seed=${seed}&config-url=${served.origin}/config.json`);
    await until('the configuration to be fetched', async () => served.requests.includes('/config.json'));
    await sleep(300);
    await startGame();
    if (!(await state()).output.includes('Tries: 4')) fail('the fetched configuration (4 tries) is not in force: ' + (await state()).plainOutput);

    await load(`${served.origin}/keyloom.html?seed=${seed}&config-url=${served.origin}/endless.json`);
    await until('the endless configuration to be cut off', async () => served.endless !== 'running', 10000);
    if (served.endless !== 'cut') fail('the page read an oversized configuration to its end');
    await until('a warning about the oversized configuration', async () => warnings.some(w => w.includes('larger than the limit')));
    await startGame();
    if (!(await state()).output.includes('Tries: 6')) fail('the defaults (6 tries) are not in force after a refused configuration');
  } finally {
    await served.close();
  }

  if (errors.length) fail('the page reported errors: ' + errors.join(' | '));
  const bytes = fs.statSync(page_file).size;
  console.log(`web test: passed; page ${bytes} bytes; first frame at ${first.firstFrameMs.toFixed(0)} ms ` +
              `(reload ${second.firstFrameMs.toFixed(0)} ms); first game took ${tries} guesses; ${idleFrames} frames drawn in 2 s idle`);
} catch (e) {
  console.error('web test: FAILED: ' + e.message);
  if (errors.length) console.error('page errors: ' + errors.join(' | '));
  process.exitCode = 1;
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
