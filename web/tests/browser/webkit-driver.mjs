// WebKitGTK, the engine of the desktop host's webview, driven through WebKitWebDriver on a
// virtual display of its own: its browser opens test pages and takes real key presses.
import { execFileSync, spawn } from 'node:child_process';
import { createServer } from 'node:net';

/** WebKitGTK's own small browser, shipped with the library in its multiarch folder. */
const MINI_BROWSER = `/usr/lib/${execFileSync('gcc', ['-print-multiarch'], { encoding: 'utf8' }).trim()}/webkit2gtk-4.1/MiniBrowser`;

export const KEYS = { Enter: '\uE007', Shift: '\uE008', Control: '\uE009' };

const freePort = () =>
	new Promise((resolve, reject) => {
		const server = createServer();
		server.listen(0, '127.0.0.1', () => {
			const { port } = server.address();
			server.close(() => resolve(port));
		});
		server.on('error', reject);
	});

export async function startWebKit() {
	const port = await freePort();
	const driver = spawn('dbus-run-session', ['--', 'xvfb-run', '-a', '-s', '-screen 0 1280x1024x24', 'WebKitWebDriver', `--port=${port}`], {
		stdio: 'ignore',
		env: { ...process.env, NO_AT_BRIDGE: '1' },
		detached: true
	});
	const base = `http://127.0.0.1:${port}`;
	async function call(method, path, body) {
		const response = await fetch(base + path, { method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body) });
		const reply = await response.json();
		if (reply.value?.error) throw new Error(`${reply.value.error}: ${reply.value.message}`);
		return reply.value;
	}
	let session = null;
	for (let tries = 0; !session; tries++) {
		try {
			session = await call('POST', '/session', {
				capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINI_BROWSER, args: ['--automation'] } } }
			});
		} catch (error) {
			if (tries > 100) throw error;
			await new Promise((resolve) => setTimeout(resolve, 200));
		}
	}
	const at = `/session/${session.sessionId}`;
	return {
		open: (url) => call('POST', `${at}/url`, { url }),
		/** Runs an async function body in the page; resolves with its result. */
		evaluate: (body, ...args) => call('POST', `${at}/execute/async`, { script: `const done = arguments[arguments.length - 1]; (async () => { ${body} })().then(done, (e) => done({ error: String(e) }));`, args }),
		find: async (css) => Object.values(await call('POST', `${at}/element`, { using: 'css selector', value: css }))[0],
		click: (element) => call('POST', `${at}/element/${element}/click`, {}),
		/** Presses keys in order; each entry a character or one of `KEYS`, a list for a chord. */
		async press(...strokes) {
			const actions = [];
			for (const stroke of strokes) {
				const keys = Array.isArray(stroke) ? stroke : [stroke];
				for (const key of keys) actions.push({ type: 'keyDown', value: key });
				for (const key of [...keys].reverse()) actions.push({ type: 'keyUp', value: key });
			}
			await call('POST', `${at}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
		},
		async close() {
			await call('DELETE', at).catch(() => {});
			try {
				process.kill(-driver.pid);
			} catch {
				// already gone
			}
		}
	};
}
