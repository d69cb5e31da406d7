// The page built by scripts/web, played in a real headless Chromium on a phone-sized portrait
// screen with touch. Each test has a browser context of its own: its own storage, so its own profile.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../serve.mjs';
import { launch, phone } from './browser.mjs';
import { GamePage, matchingSwap } from './game_page.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const site = join(root, 'build/web/site');
const sim = join(root, 'build/default/tools/sim/vintaro-sim');

let browser;
let server;
let address;

before(async () => {
  ({ server, url: address } = await serve(site));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function freshGame(query = '') {
  const context = await browser.createBrowserContext();
  return GamePage.open(context, address + query);
}

test('home, the map and level 1 are reached by taps; swaps by touch score and count the target', async () => {
  const game = await freshGame();
  await game.toLevelOne();
  const start = (await game.dump()).board;
  let board = start;
  for (let swaps = 0; swaps < 6 && JSON.stringify(board.targets) === JSON.stringify(start.targets); ++swaps) {
    const move = matchingSwap(board);
    assert.ok(move, 'a swap that lines up three');
    const moves = board.movesLeft;
    await game.swap(move.row, move.column, move.toRow, move.toColumn);
    await game.until(`(d) => d.board && d.board.movesLeft === ${moves - 1} && d.quiet`, 'the swap played');
    board = (await game.dump()).board;
  }
  assert.ok(board.score > start.score, `the score grew from ${start.score}: ${board.score}`);
  assert.notDeepEqual(board.targets, start.targets, 'the target counts down');
  assert.ok(game.levelEvents().some((line) => line.level === '1'), `a level event on the console: ${game.console}`);
});

test('a purchase approved in the overlay credits its coins once', async () => {
  const game = await freshGame();
  await game.untilQuiet('MainHomeScene');
  await game.tap('btn_play');
  await game.untilQuiet('MapLevelsScene');
  await game.tap('btn_add');
  await game.until((d) => d.quiet, 'the store');
  const coins = (await game.dump()).profile.coins;
  await game.tap('btn_buy_099');
  await game.tap('Approve');
  await game.until(`(d) => d.profile.coins === ${coins + 25} && d.quiet`, 'the coins credited');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const state = await game.dump();
  assert.equal(state.profile.coins, coins + 25, 'credited once');
  assert.deepEqual(state.profile.owedPurchases, []);
});

// Level 1 won through the driver's script on the live game, with a swap that lines up three each time.
async function winLevelOne(game) {
  await game.page.evaluate(matchingSwapSource);
  await game.page.evaluate(() => {
    for (let swaps = 0; swaps < 60; ++swaps) {
      const board = window.vintaro.dump().board;
      if (!board || board.end) return;
      const move = window.matchingSwap(board);
      if (!move) return;
      const direction = move.toRow > move.row ? 'up' : 'right';
      window.vintaro.run(`swap ${move.row} ${move.column} ${direction}\nsettle`);
    }
  });
}
const matchingSwapSource = `window.matchingSwap = ${matchingSwap.toString()}`;

test('a reload keeps the coins, the stars and the next level', async () => {
  const game = await freshGame('?seed=1');
  await game.toLevelOne();
  await winLevelOne(game);
  await game.until((d) => d.dialogs.some((dialog) => dialog.class === 'LayerWin' && dialog.shown), 'level 1 won');
  const played = (await game.dump()).profile;
  assert.equal(played.nextLevel, 2);
  assert.ok(played.stars[0] > 0, `stars for level 1: ${played.stars}`);
  await new Promise((resolve) => setTimeout(resolve, 1500));  // every commit is stored within a second
  await game.reload();
  const kept = (await game.dump()).profile;
  for (const key of ['coins', 'stars', 'nextLevel']) assert.deepEqual(kept[key], played[key], key);
});

test('storage the browser refuses gets a clear line, and the game plays on', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get: () => { throw new DOMException('storage is blocked', 'SecurityError'); } });
  });
  await page.setViewport(phone);
  const game = new GamePage(page);
  await game.goto(address);
  await game.untilQuiet('MainHomeScene');
  assert.ok(game.console.some((line) => line.includes("the browser's storage cannot keep the profile (storage is blocked)")),
    game.console.join('\n'));
  assert.equal(await page.evaluate(() => window.vintaro.storage.state), 'unusable');
});

test('the browser\'s reduced motion is the profile\'s until the player chooses', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  await page.setViewport(phone);
  const game = new GamePage(page);
  await game.goto(address);
  assert.equal((await game.dump()).profile.reducedMotion, true);
  const plain = await GamePage.open(await browser.createBrowserContext(), address);
  assert.equal((await plain.dump()).profile.reducedMotion, undefined, 'never chosen, without the wish');
});

test('a hidden tab pauses the game and a shown one resumes it', async () => {
  const game = await freshGame();
  await game.untilQuiet('MainHomeScene');
  await game.setHidden(true);
  const hidden = await game.dump();
  assert.equal(hidden.background, true);
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal((await game.dump()).time, hidden.time, 'no time passes in the background');
  await game.setHidden(false);
  await game.until(`(d) => !d.background && d.time > ${hidden.time}`, 'the game going on');
});

// Headless Chromium may let a page play without a gesture: the context is held back as a phone's is.
test('the sound starts with the first touch', async () => {
  const game = await freshGame();
  await game.untilQuiet('MainHomeScene');
  await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await game.page.evaluate(() => window.vintaro.audioState()), 'suspended');
  await game.page.touchscreen.tap(10, 10);
  await game.page.waitForFunction(() => window.vintaro.audioState() === 'running', { timeout: 10000 });
});

// The same scenario through window.vintaro.run on a page that only the driver moves, and headless.
const scenarios = {
  'home and map': 'until MainHomeScene\ndump\ntap btn_play\nuntil MapLevelsScene\nsettle\ndump\n',
  'owed purchase': 'until MainHomeScene\ntap btn_play\nuntil LoadingScene\nhost buy-ok gems25.ori\ndump\nsettle\ndump\n',
  'a swap in level 1':
    'until MainHomeScene\ntap btn_play\nuntil MapLevelsScene\nsettle\ntap level1\nsettle\ntap btn_play\n' +
    'until GameFightScene\nsettle\nswap 4 2 up\nsettle\ndump\nkey back\nsettle\ndump\n',
};

for (const [name, script] of Object.entries(scenarios)) {
  test(`window.vintaro.run gives the headless dumps: ${name}`, async () => {
    const game = await freshGame('?driven&seed=1&clock=1700000000');
    const page = await game.page.evaluate((script) => window.vintaro.run(script), script);
    const headless = execFileSync(sim, ['--app', '--seed', '1', '--clock', '1700000000', '--script', '-'], { input: script, stdio: ['pipe', 'pipe', 'pipe'] })
      .toString().trim().split('\n').map((line) => JSON.parse(line));
    assert.equal(await game.page.evaluate(() => window.vintaro.lastErrors), '');
    assert.deepEqual(page, headless.slice(0, page.length));
    assert.equal(page.length, headless.length - 1, 'every dump line (headless adds the last state)');
  });
}

test('a session in the page plays back headless to the same end', async () => {
  const game = await freshGame();
  await game.toLevelOne();
  const board = (await game.dump()).board;
  const move = matchingSwap(board);
  await game.swap(move.row, move.column, move.toRow, move.toColumn);
  await game.until(`(d) => d.quiet && d.board.movesLeft === ${board.movesLeft - 1}`, 'the swap played');
  const folder = mkdtempSync(join(tmpdir(), 'vintaro-replay-'));
  try {
    const file = join(folder, 'page.replay');
    writeFileSync(file, await game.page.evaluate(() => window.vintaro.replay()));
    const playback = spawnSync(sim, ['--app', '--replay', file]);
    assert.equal(playback.status, 0, playback.stderr.toString());
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('after the first visit the page plays offline', async () => {
  const game = await freshGame();
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await game.page.setOfflineMode(true);
  await game.reload();
  await game.untilQuiet('MainHomeScene');
});
