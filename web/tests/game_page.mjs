// The game's page in a tab, played by touch as a person would, and looked at through
// window.vintaro (docs/web.md).
import { phone } from './browser.mjs';

const poll = { polling: 100, timeout: 60000 };

export class GamePage {
  constructor(page) {
    this.page = page;
    this.console = [];
    page.on('console', (message) => this.console.push(message.text()));
    page.on('pageerror', (error) => this.console.push(`page error: ${error.message}`));
  }

  static async open(context, url) {
    const page = await context.newPage();
    await page.setViewport(phone);
    const game = new GamePage(page);
    await game.goto(url);
    return game;
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: 'load' });
    await this.ready();
  }

  // The game has started; unless only the driver moves it (?driven), the home screen has shown.
  async ready() {
    await this.page.waitForFunction(() => window.vintaro, poll);
    await this.page.evaluate(() => window.vintaro.ready);
    if (!this.page.url().includes('driven')) {
      await this.page.waitForFunction(() => window.vintaro.screens.MainHomeScene !== undefined, poll);
    }
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
    await this.ready();
  }

  dump() {
    return this.page.evaluate(() => window.vintaro.dump());
  }

  // Waits until the dump satisfies `test` (a function of the dump, run in the page).
  async until(test, description) {
    try {
      await this.page.waitForFunction(`(${test})(window.vintaro.dump())`, poll);
    } catch (error) {
      throw new Error(`${description}: not reached (${error.message}); the last dump: ${JSON.stringify(await this.dump())}`);
    }
  }

  async untilQuiet(scene) {
    await this.until(`(d) => d.scene === ${JSON.stringify(scene)} && d.quiet`, `${scene}, quiet`);
  }

  // From the home screen by taps: Play, level 1 on the map, Play in its dialog.
  async toLevelOne() {
    await this.untilQuiet('MainHomeScene');
    await this.tap('btn_play');
    await this.untilQuiet('MapLevelsScene');
    await this.tap('level1');
    await this.until((d) => d.quiet && d.dialogs.some((dialog) => dialog.shown), 'the level dialog');
    await this.tap('btn_play');
    await this.untilQuiet('GameFightScene');
  }

  // A point of the page from window.vintaro.where or whereCell, once there is one.
  async pointOf(expression) {
    const handle = await this.page.waitForFunction(`window.vintaro.${expression}`, poll);
    const [x, y] = await handle.jsonValue();
    const box = await (await this.page.$('canvas')).boundingBox();
    return { x: box.x + x, y: box.y + y };
  }

  async tap(name) {
    const { x, y } = await this.pointOf(`where(${JSON.stringify(name)})`);
    await this.page.touchscreen.tap(x, y);
  }

  // A finger down on one cell's piece, along to the next cell, and up: a swap.
  async swap(row, column, toRow, toColumn) {
    const from = await this.pointOf(`whereCell(${row}, ${column})`);
    const to = await this.pointOf(`whereCell(${toRow}, ${toColumn})`);
    await this.page.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 4; ++step) {
      await this.page.touchscreen.touchMove(from.x + ((to.x - from.x) * step) / 4, from.y + ((to.y - from.y) * step) / 4);
    }
    await this.page.touchscreen.touchEnd();
  }

  // The page's tab hidden or shown, as the browser tells it.
  setHidden(hidden) {
    return this.page.evaluate((hidden) => {
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  levelEvents() {
    return this.console.filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
  }
}

// A swap of two neighbours on the board that lines up three of a colour, from the board's dump;
// one that lines up the colour of a target still to collect when there is one.
export function matchingSwap(board) {
  const wanted = new Set(board.targets.filter((target) => target.count > 0).map((target) => target.kind));
  let any = null;
  const cells = board.cells;
  const colour = (row, column) => {
    const cell = cells[row] && cells[row][column];
    return cell && cell.type >= 1 && cell.type <= 6 && !cell.locked ? cell.type : 0;
  };
  const lines = (grid, row, column) => {
    const at = (r, c) => grid(r, c);
    const c0 = at(row, column);
    if (!c0) return false;
    const run = (dr, dc) => {
      let n = 0;
      for (let r = row + dr, c = column + dc; at(r, c) === c0; r += dr, c += dc) ++n;
      return n;
    };
    return run(0, 1) + run(0, -1) >= 2 || run(1, 0) + run(-1, 0) >= 2;
  };
  for (let row = 0; row < cells.length; ++row) {
    for (let column = 0; column < cells[row].length; ++column) {
      for (const [dr, dc] of [[0, 1], [1, 0]]) {
        const [toRow, toColumn] = [row + dr, column + dc];
        if (!colour(row, column) || !colour(toRow, toColumn)) continue;
        const swapped = (r, c) => {
          if (r === row && c === column) return colour(toRow, toColumn);
          if (r === toRow && c === toColumn) return colour(row, column);
          return colour(r, c);
        };
        const move = { row, column, toRow, toColumn };
        if (lines(swapped, row, column) && wanted.has(swapped(row, column))) return move;
        if (lines(swapped, toRow, toColumn) && wanted.has(swapped(toRow, toColumn))) return move;
        if (!any && (lines(swapped, row, column) || lines(swapped, toRow, toColumn))) any = move;
      }
    }
  }
  return any;
}
