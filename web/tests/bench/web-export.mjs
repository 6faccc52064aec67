// Web export of the example project ("Mirefield") in memory, next to `zip -qr -0` packing the same
// files (the export unpacked) from disk. Alternated rounds; medians.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { editorBuild } from '../browser/editor-site.mjs';
import { loadExporter } from '../browser/export-bundle.mjs';
import { buildExampleStory } from '../../scripts/example-project/index.mjs';
import { median } from './large-story.mjs';

const dir = mkdtempSync(join(tmpdir(), 'qm-export-bench-'));
try {
	const { exportGameForWeb } = await loadExporter(dir);
	const { story, bundle } = buildExampleStory();
	const container = readFileSync(join(editorBuild, 'game-container.zip'));
	const services = {
		fetch: async () => new Response(container),
		readAsset: async (_folder, key) => bundle.files.get(key) ?? null
	};
	const exportOnce = async () => Buffer.from(await (await exportGameForWeb('qm_1_mirefield', story, undefined, services)).arrayBuffer());

	const unpacked = join(dir, 'unpacked');
	mkdirSync(unpacked);
	const first = await exportOnce();
	writeFileSync(join(dir, 'export.zip'), first);
	execFileSync('unzip', ['-q', join(dir, 'export.zip'), '-d', unpacked]);
	const packed = join(dir, 'packed.zip');

	const ours = [];
	const bare = [];
	for (let round = 0; round < 7; round++) {
		let t = performance.now();
		await exportOnce();
		ours.push(performance.now() - t);
		rmSync(packed, { force: true });
		t = performance.now();
		execFileSync('zip', ['-qr', '-0', packed, '.'], { cwd: unpacked });
		bare.push(performance.now() - t);
	}
	const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
	console.log(
		`web export of the example: exportGameForWeb ${median(ours).toFixed(0)} ms (${kb(first.length)}); ` +
			`zip -qr -0 of the same files ${median(bare).toFixed(0)} ms (${kb(statSync(packed).size)}); ratio ${(median(ours) / median(bare)).toFixed(2)}`
	);
} finally {
	rmSync(dir, { recursive: true, force: true });
}
