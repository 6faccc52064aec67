// Serves a folder over loopback the way a plain web server does, optionally falling back to a
// single-page shell for unknown paths.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const TYPES = {
	'.html': 'text/html',
	'.js': 'text/javascript',
	'.css': 'text/css',
	'.json': 'application/json',
	'.png': 'image/png',
	'.ico': 'image/x-icon',
	'.woff2': 'font/woff2',
	'.zip': 'application/zip'
};

// A malformed escape names no file, so such a request falls back like any other unknown path.
function decodedPath(pathname) {
	try {
		return decodeURIComponent(pathname);
	} catch {
		return pathname;
	}
}

export async function serveFolder(root, { fallback } = {}) {
	const server = createServer(async (req, res) => {
		const path = normalize(decodedPath(new URL(req.url, 'http://x').pathname));
		const candidates = [path, join(path, 'index.html')];
		if (fallback) candidates.push(fallback);
		for (const candidate of candidates) {
			try {
				const body = await readFile(join(root, candidate));
				res.writeHead(200, { 'content-type': TYPES[extname(candidate)] ?? 'application/octet-stream' });
				return res.end(body);
			} catch {
				// try the next candidate
			}
		}
		res.writeHead(404).end('not found');
	});
	await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
	const { port } = server.address();
	return { origin: `http://127.0.0.1:${port}`, close: () => new Promise((r) => server.close(r)) };
}
