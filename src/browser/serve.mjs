// Serves the page folder on 127.0.0.1 only, as any static web server would (no special
// headers), and prints its address in one line. For tests, --without NAME answers 404 for
// that file, as a folder without it would.
//
//   node src/browser/serve.mjs DIR [--port N] [--without NAME]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, normalize, sep } from 'node:path';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.wasm': 'application/wasm', '.gfx': 'application/octet-stream' };

export function servePage(root, { port = 0, without = null } = {}) {
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      // A malformed escape ('/%') is the request's fault; the server goes on.
      response.writeHead(400).end();
      return;
    }
    const name = path === '/' ? 'index.html' : normalize(path).replace(/^[/\\]+/, '');
    const file = join(root, name);
    const type = types[name.slice(name.lastIndexOf('.'))];
    // Only the folder's own files, by name: nothing above it, nothing hidden.
    if (request.method !== 'GET' || !type || name.includes(sep) || name.startsWith('.') ||
        name === without) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const option = (flag) => {
    const i = args.indexOf(flag);
    return i >= 0 ? args.splice(i, 2)[1] : null;
  };
  const port = Number(option('--port') ?? 8080);
  const without = option('--without');
  const server = await servePage(args[0] ?? '.', { port, without });
  console.log(`Quorbel is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
