// Writes the built-in images into engine/builtin/ (npm run art). The output is committed;
// run again after changing a drawer.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { builtinImages } from './builtin.mjs';
import { encodePng } from './png.mjs';

const target = new URL('../../engine/builtin/', import.meta.url).pathname;
mkdirSync(target, { recursive: true });
for (const [name, image] of Object.entries(builtinImages())) {
	writeFileSync(join(target, name), encodePng(image));
	console.log(`${name} ${image.width}x${image.height}`);
}
