// The page against its budgets (docs/web.md), in headless Chromium on 127.0.0.1: what the first
// visit transfers (compressed), the time from the page's start to the first frame of the home
// screen (median of RUNS fresh visits), and the time the page takes for each frame of level 1's
// play while a finger swaps (its tick and its drawing; and the intervals between the display's
// frames). Usage: node bench/budgets.mjs [RUNS]; prints one line per figure.
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../serve.mjs';
import { launch, phone } from '../tests/browser.mjs';
import { GamePage, matchingSwap } from '../tests/game_page.mjs';

const runs = Number(process.argv[2] || 5);
const site = join(fileURLToPath(new URL('../..', import.meta.url)), 'build/web/site');

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
};

// The bytes are the server's: the page's own loads and the service worker's copy for offline play.
async function firstVisit(browser, url, sent) {
  const before = sent();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const game = new GamePage(page);
  await page.setViewport(phone);
  await game.goto(url);
  const home = await page.evaluate(() => window.vintaro.screens.MainHomeScene);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.close();
  return { bytes: sent() - before, home };
}

async function levelFrames(browser, url) {
  const context = await browser.createBrowserContext();
  const game = await GamePage.open(context, url);
  await game.toLevelOne();
  const start = await game.page.evaluate(() => {
    // The display's frames as the page sees them, beside the page's own work in each.
    window.benchIntervals = [];
    let last = performance.now();
    const next = (now) => {
      window.benchIntervals.push(now - last);
      last = now;
      requestAnimationFrame(next);
    };
    requestAnimationFrame(next);
    return window.vintaro.frameTimes().length;
  });
  for (let swaps = 0; swaps < 5; ++swaps) {
    const board = (await game.dump()).board;
    const move = matchingSwap(board);
    if (!move || board.movesLeft <= 1) break;
    await game.swap(move.row, move.column, move.toRow, move.toColumn);
    await game.until(`(d) => d.quiet && d.board.movesLeft === ${board.movesLeft - 1}`, 'the swap played');
  }
  const times = await game.page.evaluate((start) => window.vintaro.frameTimes().slice(start), start);
  const intervals = await game.page.evaluate(() => window.benchIntervals.slice(1));
  await context.close();
  return { times, intervals };
}

const { server, url, sent } = await serve(site);
const browser = await launch();
try {
  const visits = [];
  for (let run = 0; run < runs; ++run) visits.push(await firstVisit(browser, url, sent));
  const { times: frames, intervals } = await levelFrames(browser, url);
  console.log(`first visit, compressed: ${(visits[0].bytes / 1e6).toFixed(2)} MB (budget 5 MB)`);
  console.log(`start to the home screen's first frame: median ${percentile(visits.map((v) => v.home), 50).toFixed(0)} ms ` +
    `of ${runs} (budget 2000 ms)`);
  console.log(`level 1 in play, ${frames.length} frames: median ${percentile(frames, 50).toFixed(2)} ms (budget 16.7), ` +
    `95th percentile ${percentile(frames, 95).toFixed(2)} ms (budget 25)`);
  console.log(`  between the display's frames: median ${percentile(intervals, 50).toFixed(2)} ms, ` +
    `95th percentile ${percentile(intervals, 95).toFixed(2)} ms`);
} finally {
  await browser.close();
  server.close();
}
