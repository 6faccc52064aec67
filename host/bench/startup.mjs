// Start-to-first-paint of the host: from process spawn to the page's second animation frame after
// the editor mounted. Run inside a virtual display.
import { homeEnv, startTestHost, tempHome } from '../tests/integration/host-process.mjs';

const runs = 5;
const times = [];
for (let i = 0; i < runs; i++) {
	const { home, cleanup } = tempHome();
	const started = performance.now();
	const host = startTestHost({ env: homeEnv(home) });
	await host.next('page');
	times.push(performance.now() - started);
	host.send('close');
	await host.exited;
	cleanup();
}
times.sort((a, b) => a - b);
console.log(`start to first paint: median ${times[runs >> 1].toFixed(0)} ms, best ${times[0].toFixed(0)} ms (${runs} runs)`);
