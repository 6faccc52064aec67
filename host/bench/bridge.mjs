// Command-bridge throughput and latency, measured from the page in the real host: a 20 MB
// `read_file` through the bridge, and the same file read as the front end reads files (begun, then
// Base64 pieces four at a time), each against a fetch of the same file from the asset scheme,
// alternated in the same page.
import { randomFillSync } from 'node:crypto';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { homeEnv, startShippedHost, tempHome } from '../tests/integration/host-process.mjs';

const { home, cleanup } = tempHome();
const env = homeEnv(home);
const dir = join(env.XDG_DATA_HOME, 'app.quillmere.qmmaker', 'projects');
mkdirSync(dir, { recursive: true });
const file = join(dir, 'big.bin');
const size = 20 * 1024 * 1024;
writeFileSync(file, randomFillSync(Buffer.alloc(size)));

const host = startShippedHost({ env });
await host.next('page');
const rounds = 7;
const page = await host.evaluate(`
	const b = window.__QM_BRIDGE__;
	const path = ${JSON.stringify(file)};
	const url = b.convertFileSrc(path, 'asset');
	const read = async () => {
		const bytes = await b.invoke('plugin:fs|read_file', { path, options: {} });
		if (bytes.byteLength !== ${size}) throw new Error('short read');
	};
	const pieced = async () => {
		const { read, pieces, size, pieceSize } = await b.invoke('plugin:fs|begin_read', { path });
		const bytes = new Uint8Array(size);
		let next = 0;
		const worker = async () => {
			for (let index = next++; index < pieces; index = next++) bytes.set(await b.invokeBytes('plugin:fs|read_piece', { read, index }), index * pieceSize);
		};
		await Promise.all([worker(), worker(), worker(), worker()]);
		if (size !== ${size}) throw new Error('short pieced read');
	};
	const fetched = async () => {
		const response = await fetch(url);
		if (!response.ok || (await response.arrayBuffer()).byteLength !== ${size}) throw new Error('short fetch');
	};
	const time = async (work) => { const t = performance.now(); await work(); return performance.now() - t; };
	const reads = [];
	const piecedReads = [];
	const fetches = [];
	for (let i = 0; i < ${rounds}; i++) {
		const order = i % 2 === 0 ? [[reads, read], [piecedReads, pieced], [fetches, fetched]] : [[fetches, fetched], [piecedReads, pieced], [reads, read]];
		for (const [times, work] of order) times.push(await time(work));
	}
	const calls = 200;
	const t = performance.now();
	for (let i = 0; i < calls; i++) await b.invoke('plugin:app|version');
	return { reads, piecedReads, fetches, roundTrip: (performance.now() - t) / calls };
`);
await host.close();
cleanup();

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const fetched = median(page.fetches);
for (const [label, times] of [['read_file through the bridge', page.reads], ['pieced read as the front end reads', page.piecedReads]]) {
	const bridge = median(times);
	console.log(
		`20 MB ${label}: ${bridge.toFixed(1)} ms; fetch from the asset scheme: ${fetched.toFixed(1)} ms; ratio ${(bridge / fetched).toFixed(2)} (goal ≤ 1.1, median of ${rounds})`
	);
}
console.log(`small command round trip: ${(page.roundTrip * 1000).toFixed(0)} µs`);
