// The shared form controls, toasts and dialogs on a test page in headless Chromium.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { harnessForAllTests } from './ui-harness.mjs';

const suite = harnessForAllTests('ui-harness');

async function openHarness(t, scenario = 'controls', { clock = false, bridge } = {}) {
	const context = await suite.browser.newContext();
	t.after(() => context.close());
	// Writing a project file needs a projects folder, which this profile is refused.
	await context.addInitScript(() => {
		window.showDirectoryPicker = () => Promise.reject(new DOMException('Refused.', 'NotAllowedError'));
	});
	// A stand-in for the desktop host's command bridge: it logs each command and answers
	// `bridge.answer`, or by command from `bridge.answers`, refusing the commands in `bridge.refuse`;
	// a byte body is logged by its length and kept in `qmWritten`, its headers in `qmHeaders`.
	if (bridge)
		await context.addInitScript(({ answer, answers, refuse = [] }) => {
			window.__QM_BRIDGE__ = {
				transformCallback: () => 1,
				unregisterCallback: () => {},
				invoke: async (cmd, args, options) => {
					if (args instanceof Uint8Array) {
						window.qmWritten = args;
						window.qmHeaders = options?.headers;
						window.qmLog.push([cmd, args.length]);
					} else window.qmLog.push([cmd, args]);
					if (refuse.includes(cmd)) throw new Error(`Command ${cmd} not allowed by ACL`);
					return answers ? (answers[cmd] ?? null) : answer;
				}
			};
		}, bridge);
	const page = await context.newPage();
	const errors = [];
	page.on('pageerror', (error) => errors.push(error.message));
	if (clock) await page.clock.install();
	await page.goto(`${suite.origin}/index.html?case=${scenario}`);
	// An installed clock still follows real time; stopped, it moves only when the test says so.
	if (clock) await page.clock.pauseAt(Date.now() + 1000);
	t.after(() => assert.deepEqual(errors, []));
	return { page, log: () => page.evaluate(() => window.qmLog) };
}

test('a toast lives 7 s, hovering adds the hovered time, and its action runs once and closes it', async (t) => {
	const { page, log } = await openHarness(t, 'controls', { clock: true });
	const toast = page.getByRole('alert');

	await page.getByRole('button', { name: 'Add toast' }).click();
	await page.clock.runFor(6800);
	assert.equal(await toast.count(), 1);
	await page.clock.runFor(400);
	assert.equal(await toast.count(), 0);

	await page.getByRole('button', { name: 'Add toast' }).click();
	await page.clock.runFor(2000);
	await toast.hover();
	await page.clock.runFor(5000);
	await page.mouse.move(1, 1);
	await page.clock.runFor(4700);
	assert.equal(await toast.count(), 1, 'the hovered 5 s are added to its life');
	await page.clock.runFor(500);
	assert.equal(await toast.count(), 0);

	await page.getByRole('button', { name: 'Add toast' }).click();
	await toast.getByRole('button', { name: 'Undo' }).click();
	assert.equal(await toast.count(), 0);
	assert.deepEqual(await log(), ['undo Saved']);
});

test('a toast added while a modal dialog is open shows above it and stays clickable', async (t) => {
	const { page, log } = await openHarness(t);
	await page.getByRole('button', { name: 'Open modal' }).click();
	await page.getByRole('button', { name: 'Toast from dialog' }).click();
	await page.getByRole('alert').getByRole('button', { name: 'Undo' }).click();
	assert.deepEqual(await log(), ['undo From dialog']);
	await page.getByRole('alert').getByRole('button', { name: 'Undo' }).waitFor({ state: 'detached' });
	await page.getByRole('button', { name: 'Toast from dialog' }).click();
	await page.getByRole('alert').getByRole('button', { name: 'Dismiss' }).click();
	assert.equal(await page.getByRole('alert').count(), 0);
	assert.equal(await page.getByRole('dialog', { name: 'A dialog' }).isVisible(), true, 'the dialog stays open');
});

test('a popover closes on an outside press but not on presses inside it or inside a dialog it opened', async (t) => {
	const { page, log } = await openHarness(t);
	const state = page.getByTestId('popover-state');
	await page.getByRole('button', { name: 'Open popover' }).click();
	await page.getByText('Inside popover').click();
	assert.equal(await state.innerText(), 'open');
	await page.mouse.click(600, 500);
	assert.equal(await state.innerText(), 'closed');

	await page.getByRole('button', { name: 'Open popover' }).click();
	await page.getByRole('button', { name: 'Delete thing' }).click();
	const dialog = page.locator('dialog[open]');
	await dialog.getByText('This action cannot be undone.').click();
	assert.equal(await state.innerText(), 'open', 'a press inside the dialog keeps the popover');

	// The backdrop closes the confirmation without an answer.
	await page.mouse.click(5, 5);
	await dialog.waitFor({ state: 'hidden' });
	for (const [button, expected] of [
		['Cancel', 'cancelled'],
		['Close', 'cancelled'],
		['Confirm', 'confirmed']
	]) {
		await page.getByRole('button', { name: 'Delete thing' }).first().click();
		await page.locator('dialog[open]').getByRole('button', { name: button, exact: true }).click();
		await page.locator('dialog[open]').waitFor({ state: 'detached' });
		assert.equal((await log()).at(-1), expected, button);
	}
	assert.deepEqual(await log(), ['cancelled', 'cancelled', 'confirmed']);
});

test('text inputs commit on change; the clear button commits the empty text once; a null number shows 0', async (t) => {
	const { page, log } = await openHarness(t);
	const bound = async () => JSON.parse(await page.getByTestId('bound').innerText());
	assert.equal(await page.getByLabel('Count').inputValue(), '0');

	const plain = page.getByLabel('Plain text');
	await plain.pressSequentially('x'.repeat(120));
	assert.equal((await bound()).text.length, 100, 'the value follows keystrokes up to the limit');
	assert.deepEqual(await log(), [], 'typing commits nothing');
	await plain.blur();
	assert.deepEqual(await log(), [`text ${'x'.repeat(100)}`]);

	const search = page.getByLabel('Search text');
	await search.fill('abc');
	await page.getByRole('button', { name: 'Clear input' }).click();
	assert.equal(await search.inputValue(), '');
	assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Search text');
	assert.deepEqual((await log()).slice(1), ['search ""']);

	const count = page.getByLabel('Count');
	await count.fill('42');
	await count.press('Enter');
	await count.fill('');
	await count.blur();
	assert.deepEqual((await log()).slice(2), ['count 42', 'count null']);
	assert.equal((await bound()).count, null);
});

test('a failed upload shows the error with the drop zone again; a failed save shows the badge', async (t) => {
	const { page } = await openHarness(t);
	await page.getByText('Drop a tileset').waitFor();
	const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.getByRole('button', { name: 'Browse files' }).click()]);
	await chooser.setFiles({ name: 'tiles.png', mimeType: 'image/png', buffer: Buffer.from([137, 80, 78, 71]) });
	await page.getByText('There was an error uploading this asset.').waitFor();
	assert.equal(await page.getByText('Drop a tileset').isVisible(), true);

	assert.equal(await page.getByText('Save error').count(), 0);
	await page.getByRole('button', { name: 'Fail save' }).click();
	assert.equal(await page.getByText('Save error').getAttribute('title'), 'There was an error saving. Changes may not be saved.');
});

function pasteFile() {
	const data = new DataTransfer();
	data.items.add(new File([new Uint8Array([1, 2, 3])], 'shot.png', { type: 'image/png' }));
	document.body.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
}

test('a paste reaches no zone of a closed dialog, and only the open dialog\'s zone while one is open', async (t) => {
	const closed = await openHarness(t, 'paste-closed');
	await closed.page.evaluate(pasteFile);
	assert.deepEqual(await closed.log(), []);

	const open = await openHarness(t, 'paste-open');
	await open.page.evaluate(pasteFile);
	await open.page.getByRole('button', { name: 'Open paste dialog' }).click();
	await open.page.getByRole('dialog', { name: 'Open' }).waitFor();
	await open.page.evaluate(pasteFile);
	assert.deepEqual(await open.log(), ['outside got shot.png', 'dialog got shot.png']);
});

test('the update prompt shows install progress, cannot close while installing, and returns to its buttons on failure', async (t) => {
	const { page, log } = await openHarness(t, 'update');
	await page.evaluate(() => {
		let open;
		window.qmUpdate = {
			release: { version: '9.9.9' },
			fail: true,
			events: [
				{ event: 'Progress', data: { chunkLength: 600, contentLength: 1000 } },
				{ event: 'Progress', data: { chunkLength: 600, contentLength: 1000 } }
			],
			gate: new Promise((resolve) => (open = resolve))
		};
		window.qmOpenGate = open;
	});
	await page.getByRole('button', { name: 'Check for updates' }).click();
	const prompt = page.getByRole('dialog', { name: 'Update Available' });
	await prompt.waitFor();
	await prompt.getByRole('button', { name: 'Install now' }).click();
	await prompt.getByText('Downloading update').waitFor();
	await prompt.getByText('0.0 MB / 0.0 MB').waitFor();
	assert.equal(await prompt.getByRole('button', { name: 'Close update modal' }).isDisabled(), true);
	await page.keyboard.press('Escape');
	await page.mouse.click(5, 5);
	assert.equal(await prompt.isVisible(), true, 'no close while installing');
	// The bar eases up to the download's 100 % and stops there.
	await page.waitForFunction(() => document.querySelector('[data-testid=update-bar]')?.style.width === '100%');

	await page.evaluate(() => window.qmOpenGate());
	await prompt.getByRole('button', { name: 'Install now' }).waitFor();
	assert.deepEqual(await log(), ['plugin:updater|check', 'update', 'plugin:updater|download_and_install']);

	await page.evaluate(() => {
		window.qmUpdate.fail = false;
		window.qmUpdate.events = [{ event: 'Progress', data: { chunkLength: 1_300_000, contentLength: null } }];
		window.qmUpdate.gate = new Promise(() => {});
	});
	await prompt.getByRole('button', { name: 'Install now' }).click();
	await prompt.getByText('Downloading update... (1.2 / ? MB)').waitFor();
	assert.equal(await page.getByTestId('update-bar').count(), 0);
});

test('an update check that finds nothing answers "none" and stores no install on next launch', async (t) => {
	const { page, log } = await openHarness(t, 'update');
	await page.evaluate(() => (window.qmUpdate = { release: null, events: [], fail: false, gate: Promise.resolve() }));
	await page.getByRole('button', { name: 'Check for updates' }).click();
	await page.waitForFunction(() => window.qmLog.includes('none'));
	assert.equal(await page.evaluate(() => localStorage.getItem('installUpdateOnNextLaunch')), 'false');
	assert.deepEqual(await log(), ['plugin:updater|check', 'none']);
});

test('the web export block: a cancelled save dialog leaves no status and no error; outside the app the failure is shown', async (t) => {
	const cancelled = await openHarness(t, 'web-export', { bridge: { answer: null } });
	await cancelled.page.getByRole('button', { name: 'Export for Web (HTML5)' }).click();
	await cancelled.page.waitForFunction(() => window.qmLog.length === 1);
	await cancelled.page.getByRole('button', { name: 'Export for Web (HTML5)' }).and(cancelled.page.locator(':enabled')).waitFor();
	assert.deepEqual(await cancelled.log(), [
		['plugin:dialog|save', { options: { title: 'Export Game', defaultPath: 'game.zip', filters: [{ name: 'ZIP Archive', extensions: ['zip'] }] } }]
	]);
	assert.equal(await cancelled.page.getByRole('status').count(), 0);
	assert.equal(await cancelled.page.getByRole('alert').count(), 0);

	const outside = await openHarness(t, 'web-export');
	await outside.page.getByRole('button', { name: 'Export for Web (HTML5)' }).click();
	assert.equal(await outside.page.getByRole('alert').innerText(), 'This needs the QM Maker desktop app.');
	assert.equal(await outside.page.getByRole('status').count(), 0);
});

test('the web export block: "Export complete!" after the host wrote the archive, and "View files" opens its folder or says it could not', async (t) => {
	const answers = { 'plugin:dialog|save': '/home/author/Games/game.zip', 'plugin:path|dirname': '/home/author/Games' };
	for (const refuse of [[], ['plugin:opener|open_path']]) {
		const { page, log } = await openHarness(t, 'web-export', { bridge: { answers, refuse } });
		await page.getByRole('button', { name: 'Export for Web (HTML5)' }).click();
		const status = page.getByRole('status');
		await status.getByText('Export complete!').waitFor();
		const { written, headers } = await page.evaluate(() => ({ written: window.qmWritten.length, headers: window.qmHeaders }));
		const archive = JSON.parse(decodeURIComponent(headers.archive));
		// The host copies the player build it serves; only the story crosses the bridge, as the last entry.
		assert.equal(archive.path, '/home/author/Games/game.zip');
		assert.deepEqual(archive.entries, [{ served: '/game-container.zip' }, { name: 'game.dat', size: written }]);
		assert.deepEqual((await log()).filter(([cmd]) => cmd.startsWith('plugin:fs|write')), [['plugin:fs|write_zip', written]]);

		await status.getByRole('button', { name: 'View files' }).click();
		await page.waitForFunction(() => window.qmLog.some(([cmd]) => cmd === 'plugin:opener|open_path'));
		assert.deepEqual((await log()).find(([cmd]) => cmd === 'plugin:opener|open_path'), ['plugin:opener|open_path', { path: '/home/author/Games', with: null }]);
		if (refuse.length) await page.getByRole('alert').getByText('Could not open the folder.').waitFor();
		else assert.equal(await page.getByRole('alert').count(), 0);
		assert.equal(await status.getByText('Export complete!').count(), 1);
	}
});

test('the web export block: a host failure shows "Export failed:" with its cause and never "Export complete!"', async (t) => {
	const answers = { 'plugin:dialog|save': '/home/author/Games/game.zip' };
	const { page } = await openHarness(t, 'web-export', { bridge: { answers, refuse: ['plugin:fs|write_zip'] } });
	await page.getByRole('button', { name: 'Export for Web (HTML5)' }).click();
	await page.getByRole('alert').getByText(/^Export failed: .*not allowed by ACL/).waitFor();
	assert.equal(await page.getByRole('status').count(), 0);
});
