// A real headless Chromium for the page's tests: the system's (chromium on PATH, or $CHROMIUM),
// driven through the DevTools protocol, in a phone's portrait viewport with touch.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      if (existsSync(join(folder, name))) return join(folder, name);
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium (scripts/deps) or set $CHROMIUM');
}

// Without the networking switches Chromium keeps calling out, and a closed network refuses it.
export async function launch() {
  const executablePath = findChromium();
  const profile = mkdtempSync(join(tmpdir(), 'vintaro-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox will not start as root; the project's users are not.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, headless: true, args, protocolTimeout: 120000 });
  // The profile goes once Chromium has ended, as it writes to it until then.
  browser.process().once('exit', () => {
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    } catch (error) {
      console.warn(`the browser's profile folder ${profile} stays: ${error.message}`);
    }
  });
  return browser;
}

export function chromiumVersion() {
  return execFileSync(findChromium(), ['--version']).toString().trim();
}
