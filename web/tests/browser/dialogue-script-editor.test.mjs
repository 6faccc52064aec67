// The dialogue script editor on an action page beside the editor's game, driven by real keys;
// every check reads what autosave wrote to "story.json".
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { drag, openEditor, savedAction, savedStory, useEventEditorPages } from './event-editors-page.mjs';

const { openPage } = useEventEditorPages();

const DIALOGUE = `story.maps[0].initialActions.unshift({ id: 'dlg', type: 'dialogueAction', name: 'Dialogue', dialogueSource: '' });`;

async function openScript(t, tweak = '') {
	const opened = await openEditor(openPage, t, { tweak: DIALOGUE + tweak, actionId: 'dlg' });
	await opened.page.click('[data-testid="dialogue-script"]');
	return opened;
}

const script = async (page) => (await savedAction(page, 'dlg'))?.dialogueSource;
const listLabels = (page) => page.$$eval('[data-testid="script-autocomplete"] [role="option"]', (rows) => rows.map((r) => r.textContent.trim()));

test('"@po" and Enter complete the command and list the owners; choosing "none" saves it', async (t) => {
	const { page } = await openScript(t);
	await page.keyboard.type('@po');
	assert.deepEqual(await listLabels(page), ['portrait']);
	await page.keyboard.press('Enter');
	await page.waitForFunction(() => document.querySelector('[data-testid="script-autocomplete"] [role="option"]')?.textContent.trim() === 'none');
	assert.equal((await listLabels(page))[0], 'none');
	assert.equal(await script(page), '@portrait ');
	await page.keyboard.press('Enter');
	assert.equal(await script(page), '@portrait none');
	assert.equal(await page.$('[data-testid="script-autocomplete"]'), null);
});

test('pasted HTML arrives as text; a script of markup shows as text and runs nothing', async (t) => {
	const { page, console } = await openScript(t, `story.maps[0].initialActions[0].dialogueSource = '<img src=x onerror="window.ran=1">';`);
	await page.evaluate(() => {
		const data = new DataTransfer();
		data.setData('text/html', '<b>bold</b>');
		data.setData('text/plain', 'bold');
		document.querySelector('[data-testid="dialogue-script"]').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
	});
	const region = await page.$('[data-testid="dialogue-script"]');
	await page.waitForFunction(() => document.querySelector('[data-testid="dialogue-script"]').textContent.includes('bold'));
	assert.equal(await region.$('b, img'), null);
	assert.equal(await page.evaluate(() => window.ran), undefined);
	assert.match(await script(page), /^<img src=x onerror="window.ran=1">bold$|^bold<img src=x onerror="window.ran=1">$/);
	assert.deepEqual(console.filter((m) => m.type === 'error'), []);
});

test('a line feed at the end keeps an empty last line the caret stands on', async (t) => {
	const { page } = await openScript(t);
	await page.keyboard.type('a');
	await page.keyboard.press('Enter');
	assert.equal(await script(page), 'a\n');
	await page.waitForTimeout(50);
	await page.keyboard.type('b');
	assert.equal(await script(page), 'a\nb');
	await page.keyboard.press('Shift+Enter');
	assert.equal(await script(page), 'a\nb\n');
});

test('Ctrl+Z after two words takes back the second only; a list change and a map paint made before stay', async (t) => {
	const { page } = await openEditor(openPage, t, { tweak: DIALOGUE, actionId: 'dlg' });
	// A page-wide undo key of the map, as the editor has, must not see keys the script keeps.
	await page.evaluate(() => {
		window.addEventListener('keydown', (event) => {
			if (event.ctrlKey && event.key === 'z') Engine.toolsControllerOf(Engine.activeMap.scene()).commandManager.undo();
		});
		Engine.mapEditorState.tileSource = 'autotile';
		Engine.mapEditorState.drawMode = 'point';
		Engine.mapEditorState.selectedTerrain = 'grass';
		Engine.toolsControllerOf(Engine.activeMap.scene()).toolManager.setActiveTool('tileDraw');
		Engine.storyStore.update((story) => {
			const [first, ...rest] = story.maps[0].initialActions;
			story.maps[0].initialActions = [...rest, first];
			return { ...story };
		});
	});
	await drag(page, [[24, 24]]);
	await page.click('[data-testid="dialogue-script"]');
	await page.keyboard.type('hello world', { delay: 30 });
	assert.equal(await script(page), 'hello world');
	await page.keyboard.press('Control+z');
	assert.equal(await script(page), 'hello ');
	const story = await savedStory(page);
	assert.deepEqual(
		story.maps[0].initialActions.map((a) => a.id),
		['start-a', 'dlg']
	);
	assert.deepEqual(story.maps[0].terrainLayers[0].terrainGrid, { 1: { 1: 'grass' } });
	await page.keyboard.press('Control+y');
	assert.equal(await script(page), 'hello world');
});

/** Eighty lines: commands, speaker lines and plain ones in turn. */
const LONG = Array.from({ length: 80 }, (_, i) => (i % 3 === 0 ? `@wait ${i}` : i % 3 === 1 ? `Bob: line ${i}` : `plain ${i}`));
const withScript = (text) => `story.maps[0].initialActions[0].dialogueSource = ${JSON.stringify(text)};`;

async function press(page, key, times = 1) {
	for (let i = 0; i < times; i++) await page.keyboard.press(key);
}

/** What the region shows after its next redraw: its text and the coloured parts in order. */
const shown = (page) =>
	page.evaluate(async () => {
		await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
		const region = document.querySelector('[data-testid="dialogue-script"]');
		const texts = (selector) => [...region.querySelectorAll(selector)].map((e) => e.textContent);
		return { text: region.innerText, commands: texts('.text-primary'), speakers: texts('.font-bold'), markup: region.querySelectorAll('b, i, img, [style]').length };
	});

/** What the region must show for a script. */
function drawing(text) {
	const lines = text.split('\n');
	return {
		text,
		commands: lines.filter((l) => l.trimStart().startsWith('@')),
		speakers: lines.filter((l) => !l.trimStart().startsWith('@') && l.indexOf(': ', 1) > 0).map((l) => l.slice(0, l.indexOf(': ', 1) + 1)),
		markup: 0
	};
}

test('in a long script, typing, Enter, Shift+Enter, joining lines and deleting lines across blocks keep the text and its colours', async (t) => {
	const lines = [...LONG];
	const { page } = await openScript(t, withScript(lines.join('\n')));
	await press(page, 'Control+Home');
	await press(page, 'ArrowDown', 40);
	await press(page, 'End');
	await page.keyboard.type(' x');
	await press(page, 'Enter');
	await page.keyboard.type('@wait 1');
	// Escape closes the list of waits that the line opens, which would take the keys.
	await press(page, 'Escape');
	await press(page, 'Shift+Enter');
	await page.keyboard.type('Eve: yo');
	lines[40] += ' x';
	lines.splice(41, 0, '@wait 1', 'Eve: yo');
	assert.equal(await script(page), lines.join('\n'));
	assert.deepEqual(await shown(page), drawing(lines.join('\n')));

	await press(page, 'Home');
	await press(page, 'Backspace');
	await press(page, 'Escape');
	lines.splice(41, 2, lines[41] + lines[42]);
	assert.equal(await script(page), lines.join('\n'));
	assert.deepEqual(await shown(page), drawing(lines.join('\n')));

	await press(page, 'Control+Home');
	await press(page, 'ArrowDown', 34);
	await press(page, 'Home');
	await press(page, 'Shift+ArrowUp', 4);
	await press(page, 'Backspace');
	const before = lines.join('\n');
	lines.splice(30, 4);
	assert.equal(await script(page), lines.join('\n'));
	assert.deepEqual(await shown(page), drawing(lines.join('\n')));

	await press(page, 'Control+z');
	assert.equal(await script(page), before);
	assert.deepEqual(await shown(page), drawing(before));
	await press(page, 'Control+y');
	assert.equal(await script(page), lines.join('\n'));
	assert.deepEqual(await shown(page), drawing(lines.join('\n')));
	// The caret came back where the lines were deleted.
	await page.keyboard.type('!');
	lines[30] = `!${lines[30]}`;
	assert.equal(await script(page), lines.join('\n'));
});

test('lines of markup pasted into the middle of a long script arrive as text, each coloured as its own line', async (t) => {
	const { page } = await openScript(t, withScript(LONG.join('\n')));
	await press(page, 'Control+Home');
	await press(page, 'ArrowDown', 50);
	await press(page, 'Home');
	await page.evaluate(() => {
		const data = new DataTransfer();
		data.setData('text/plain', 'one\r\n@wait <b>9</b>\n<i>Ann</i>: <img src=x onerror="window.ran=1">\n');
		document.querySelector('[data-testid="dialogue-script"]').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
	});
	const pasted = ['one', '@wait <b>9</b>', '<i>Ann</i>: <img src=x onerror="window.ran=1">'];
	const expected = [...LONG.slice(0, 50), ...pasted, ...LONG.slice(50)].join('\n');
	assert.equal(await script(page), expected);
	assert.deepEqual(await shown(page), drawing(expected));
	assert.equal(await page.evaluate(() => window.ran), undefined);
	await page.keyboard.type('x');
	assert.equal(await script(page), [...LONG.slice(0, 50), ...pasted, `x${LONG[50]}`, ...LONG.slice(51)].join('\n'));
});

test('Select all and a typed letter replace the whole script; a hundred lines pasted after it can be edited anywhere', async (t) => {
	const { page } = await openScript(t, withScript(LONG.join('\n')));
	await press(page, 'Control+a');
	await page.keyboard.type('x');
	assert.equal(await script(page), 'x');
	assert.deepEqual(await shown(page), drawing('x'));

	const hundred = Array.from({ length: 100 }, (_, i) => (i % 2 ? `Ann: ${i}` : `@wait ${i}`));
	await page.evaluate((text) => {
		const data = new DataTransfer();
		data.setData('text/plain', text);
		document.querySelector('[data-testid="dialogue-script"]').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
	}, `\n${hundred.join('\n')}`);
	const lines = ['x', ...hundred];
	assert.equal(await script(page), lines.join('\n'));
	assert.deepEqual(await shown(page), drawing(lines.join('\n')));
	await press(page, 'Control+Home');
	await press(page, 'ArrowDown', 70);
	await press(page, 'End');
	await page.keyboard.type('!');
	lines[70] += '!';
	assert.equal(await script(page), lines.join('\n'));
	assert.deepEqual(await shown(page), drawing(lines.join('\n')));
});

test('an input method composing a line is never redrawn mid-composition; its result is coloured once committed', async (t) => {
	const { page } = await openScript(t, withScript('@wait 5\nBob'));
	await press(page, 'Control+End');
	const ime = await page.context().newCDPSession(page);
	await page.evaluate(() => (window.composingLine = getSelection().focusNode.parentElement.closest('[data-testid="dialogue-script"] div div')));
	await ime.send('Input.imeSetComposition', { text: ': h', selectionStart: 3, selectionEnd: 3 });
	await ime.send('Input.imeSetComposition', { text: ': hi', selectionStart: 4, selectionEnd: 4 });
	const during = await page.evaluate(async () => {
		await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
		return { same: window.composingLine.isConnected, speakers: document.querySelectorAll('[data-testid="dialogue-script"] .font-bold').length };
	});
	assert.deepEqual(during, { same: true, speakers: 0 });
	await ime.send('Input.insertText', { text: ': hi' });
	assert.equal(await script(page), '@wait 5\nBob: hi');
	assert.deepEqual(await shown(page), drawing('@wait 5\nBob: hi'));
});

test('markup that editing leaves in the region reads back as the text it shows and is redrawn as if drawn anew', async (t) => {
	const { page } = await openPage(t);
	const script = ['@wait 1', 'Bob: hi', '', ...Array.from({ length: 70 }, (_, i) => `plain ${i}`)].join('\n');
	const cases = await page.evaluate((text) => {
		// Blocks of lines with nothing else in them; how lines are grouped depends on the edits made.
		const lineMarkup = (region) =>
			[...region.childNodes].flatMap((block) =>
				block.nodeName === 'DIV' && !block.attributes.length ? [...block.childNodes].map((line) => line.outerHTML ?? 'stray') : ['stray']
			);
		const drawnAnew = (shown) => {
			const fresh = document.createElement('div');
			new Engine.ScriptRegion(fresh).show(shown);
			return lineMarkup(fresh);
		};
		const edits = {
			'a style given to a block': (r) => r.children[1].setAttribute('style', 'font-weight: bold'),
			'a style given to a line': (r) => r.children[0].children[1].setAttribute('style', 'color: red'),
			'part of a line wrapped in bold': (r) => {
				const line = r.children[0].children[4].firstChild;
				const bold = document.createElement('b');
				bold.append(line.splitText(2));
				line.after(bold);
			},
			'loose text after the last block': (r) => r.append('zz'),
			'a block dropped inside a line': (r) => {
				const inner = document.createElement('div');
				inner.textContent = 'cd';
				r.children[0].children[3].append(inner);
			},
			'the empty line given text next to its break': (r) => r.children[0].children[2].prepend('x'),
			'a line moved into the next block': (r) => r.children[1].prepend(r.children[0].lastChild)
		};
		const out = {};
		for (const [name, edit] of Object.entries(edits)) {
			const region = document.createElement('div');
			document.body.append(region);
			const view = new Engine.ScriptRegion(region);
			view.show(text);
			edit(region);
			const read = view.read().text;
			view.show(read);
			out[name] = { read, same: JSON.stringify(lineMarkup(region)) === JSON.stringify(drawnAnew(read)), again: view.read().text === read };
			view.disconnect();
			region.remove();
		}
		return out;
	}, script);
	const lines = script.split('\n');
	const edited = (change) => {
		const copy = [...lines];
		change(copy);
		return copy.join('\n');
	};
	const expected = {
		'a style given to a block': script,
		'a style given to a line': script,
		'part of a line wrapped in bold': script,
		'loose text after the last block': `${script}\nzz`,
		'a block dropped inside a line': edited((l) => l.splice(4, 0, 'cd')),
		'the empty line given text next to its break': edited((l) => (l[2] = 'x')),
		'a line moved into the next block': script
	};
	for (const [name, text] of Object.entries(expected)) assert.deepEqual(cases[name], { read: text, same: true, again: true }, name);
});
