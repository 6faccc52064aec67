// Command-bridge throughput and latency, measured from the page in the real host.
import { spawnSync } from 'node:child_process';
import { randomFillSync } from 'node:crypto';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { homeEnv, startTestHost, tempHome } from '../tests/integration/host-process.mjs';

const { home, cleanup } = tempHome();
const env = homeEnv(home);
const dir = join(env.XDG_DATA_HOME, 'app.quillmere.qmmaker', 'projects');
mkdirSync(dir, { recursive: true });
const file = join(dir, 'big.bin');
const size = 20 * 1024 * 1024;
writeFileSync(file, randomFillSync(Buffer.alloc(size)));

const host = startTestHost({ env });
await host.next('page');
const rounds = 5;
const page = await host.evaluate(`
	const b = window.__QM_BRIDGE__;
	const reads = [];
	for (let i = 0; i < ${rounds}; i++) {
		const t = performance.now();
		const bytes = await b.invoke('plugin:fs|read_file', { path: ${JSON.stringify(file)}, options: {} });
		if (bytes.byteLength !== ${size}) throw new Error('short read');
		reads.push(performance.now() - t);
	}
	const calls = 200;
	const t = performance.now();
	for (let i = 0; i < calls; i++) await b.invoke('plugin:app|version');
	return { reads, roundTrip: (performance.now() - t) / calls };
`);
await host.close();

const cats = [];
for (let i = 0; i < rounds; i++) {
	const t = performance.now();
	spawnSync('sh', ['-c', `cat '${file}' > /dev/null`]);
	cats.push(performance.now() - t);
}
cleanup();
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const bridge = median(page.reads);
const cat = median(cats);
console.log(`20 MB read_file through the bridge: ${bridge.toFixed(1)} ms; cat: ${cat.toFixed(1)} ms; ratio ${(bridge / cat).toFixed(1)}`);
console.log(`small command round trip: ${(page.roundTrip * 1000).toFixed(0)} µs`);
