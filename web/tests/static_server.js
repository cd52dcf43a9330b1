// A static file server for the tests, on a free port of 127.0.0.1: the site's own
// files by name, nothing outside its folder.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

export function StartStaticServer(folder) {
  const server = createServer(async (request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name === '/') name = '/index.html';
    const file = path.join(folder, path.normalize(name));
    const type = TYPES[path.extname(file)];
    try {
      if (!file.startsWith(folder + path.sep) || !type) throw new Error('not served');
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': type });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}
