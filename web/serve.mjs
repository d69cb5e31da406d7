// Serves the page's folder on 127.0.0.1 as a web server would: compressed (gzip), and with an
// ETag, so that a browser asks again for a file it has and gets "not modified" when it is the
// same. Prints its address. Usage: node web/serve.mjs FOLDER [PORT]; port 0 takes a free one.
// The tests and the budgets start it too; sent() counts the bytes of every response body.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
};

export function serve(folder, port = 0) {
  const compressed = new Map();  // path and size -> gzipped bytes
  let sent = 0;
  const server = createServer(async (request, response) => {
    let path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (path.endsWith('/')) path += 'index.html';
    let body;
    let tag;
    try {
      const file = join(folder, path);
      const { size, mtimeMs } = await stat(file);
      tag = `"${size}-${Math.round(mtimeMs)}"`;
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, { ETag: tag }).end();
        return;
      }
      body = await readFile(file);
    } catch {
      response.writeHead(404).end('not found');
      return;
    }
    const headers = {
      'Content-Type': types[extname(path)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
    };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && extname(path) !== '.png') {
      const key = `${path}:${body.length}`;
      if (!compressed.has(key)) compressed.set(key, gzipSync(body, { level: 9 }));
      body = compressed.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    if (request.method !== 'HEAD') sent += body.length;
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () =>
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/`, sent: () => sent }));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = '8024'] = process.argv.slice(2);
  serve(folder, Number(port))
    .catch((error) => (error.code === 'EADDRINUSE' ? serve(folder, 0) : Promise.reject(error)))
    .then(({ url }) => console.log(`Vintaro is served at ${url} (Ctrl-C stops it)`));
}
