// Writes the application icon's files (npm run art): favicons, the host's window icon and the
// desktop icons of the package. The output is committed; run again after changing the design.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { appIconFiles } from './app-icon.mjs';

const root = new URL('../../../', import.meta.url).pathname;
for (const [path, bytes] of appIconFiles()) {
	mkdirSync(dirname(join(root, path)), { recursive: true });
	writeFileSync(join(root, path), bytes);
	console.log(path);
}
