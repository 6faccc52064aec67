// The Debian package as a desktop meets it: its checks, its files, the ".qmpack" type, a double-click on a
// pack, and the window's class. Installed only by unpacking into a temporary root, as dpkg would place it.
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { appVersion, buildDir, homeEnv, startTestHost, tempHome } from './host-process.mjs';
import { freePort } from './webdriver.mjs';

const productSettings = readFileSync(new URL('../../config/product.cmake', import.meta.url), 'utf8');
const identifier = productSettings.match(/set\(QM_APP_ID "([^"]+)"/)[1];
const arch = execFileSync('dpkg', ['--print-architecture'], { encoding: 'utf8' }).trim();
const deb = join(buildDir, `quillmere_${appVersion}_${arch}.deb`);
const ICON_SIDES = [16, 32, 48, 64, 128, 256];

let root;
let scratch;
before(() => {
	scratch = mkdtempSync(join(tmpdir(), 'qm-package-'));
	root = join(scratch, 'root');
	execFileSync('dpkg', ['-x', deb, root]);
});
after(() => rmSync(scratch, { recursive: true, force: true }));

function run(program, args, options = {}) {
	const result = spawnSync(program, args, { encoding: 'utf8', timeout: 300000, ...options });
	assert.equal(result.status, 0, `${program} ${args.join(' ')}:\n${result.stdout}${result.stderr}`);
	return result.stdout;
}

/** Whether something listens on this local port. */
const connects = (port) =>
	new Promise((resolve) => {
		const socket = connect(port, '127.0.0.1');
		socket.on('connect', () => {
			socket.destroy();
			resolve(true);
		});
		socket.on('error', () => resolve(false));
	});

/** Every file and folder below `dir`, by path from `dir`, with its permission bits. */
function modes(dir) {
	const found = new Map();
	for (const name of readdirSync(dir, { recursive: true })) {
		const path = join(dir, name);
		found.set(relative(dir, path), statSync(path).mode & 0o7777);
	}
	return found;
}

test('lintian, desktop-file-validate and appstreamcli find nothing wrong', () => {
	run('lintian', ['--fail-on', 'error,warning', deb]);
	run('desktop-file-validate', [join(root, `usr/share/applications/${identifier}.desktop`)]);
	run('appstreamcli', ['validate', '--no-net', join(root, `usr/share/metainfo/${identifier}.metainfo.xml`)]);
});

test('the control fields come from the product settings and the build', () => {
	const field = (name) => execFileSync('dpkg-deb', ['-f', deb, name], { encoding: 'utf8' }).trim();
	assert.equal(field('Package'), 'quillmere');
	assert.equal(field('Version'), appVersion);
	assert.equal(field('Architecture'), arch);
	assert.equal(field('Recommends'), 'pkexec');
	assert.match(field('Maintainer'), /^[^<>]+ <[^<>@\s]+@[^<>\s]+>$/);
	assert.match(field('Depends'), /\blibc6 \(>= [^)]+\)/);
	assert.match(field('Depends'), /\blibwebkit2gtk-4\.1-0 \(>= [^)]+\)/);
	assert.match(field('Description'), /^visual novel and RPG maker engine\n \S/);
	assert.ok(Number(field('Installed-Size')) > 1000);
});

test('unpacked, the package holds exactly its files, each with its mode', () => {
	const files = {
		'usr/bin/quillmere': 0o755,
		[`usr/share/applications/${identifier}.desktop`]: 0o644,
		[`usr/share/metainfo/${identifier}.metainfo.xml`]: 0o644,
		[`usr/share/mime/packages/${identifier}.xml`]: 0o644,
		'usr/share/man/man1/quillmere.1.gz': 0o644,
		'usr/share/doc/quillmere/copyright': 0o644,
		'usr/share/doc/quillmere/changelog.gz': 0o644
	};
	for (const side of ICON_SIDES) files[`usr/share/icons/hicolor/${side}x${side}/apps/${identifier}.png`] = 0o644;
	const found = modes(root);
	const folders = [...found.keys()].filter((path) => statSync(join(root, path)).isDirectory());
	for (const folder of folders) assert.equal(found.get(folder), 0o755, folder);
	assert.deepEqual(
		Object.fromEntries([...found].filter(([path]) => !folders.includes(path)).sort()),
		Object.fromEntries(Object.entries(files).sort())
	);

	for (const side of ICON_SIDES) {
		const png = readFileSync(join(root, `usr/share/icons/hicolor/${side}x${side}/apps/${identifier}.png`));
		assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [side, side], `${side} px icon`);
	}
	const entry = readFileSync(join(root, `usr/share/applications/${identifier}.desktop`), 'utf8');
	for (const line of [
		'Name=QM Maker',
		'Comment=A visual novel and RPG maker engine',
		'Exec=quillmere %F',
		`Icon=${identifier}`,
		'MimeType=application/x-qmpack;',
		`StartupWMClass=${identifier}`
	])
		assert.ok(entry.split('\n').includes(line), line);
	const metainfo = readFileSync(join(root, `usr/share/metainfo/${identifier}.metainfo.xml`), 'utf8');
	assert.match(metainfo, new RegExp(`<release version="${appVersion.replaceAll('.', '\\.')}" date="\\d{4}-\\d\\d-\\d\\d"/>`));
	assert.match(metainfo, /<mediatype>application\/x-qmpack<\/mediatype>/);
	assert.match(execFileSync('zcat', [join(root, 'usr/share/doc/quillmere/changelog.gz')], { encoding: 'utf8' }), new RegExp(`^quillmere \\(${appVersion}\\)`));
});

test('the executable is hardened and stripped', () => {
	const program = join(root, 'usr/bin/quillmere');
	const dynamic = run('readelf', ['--wide', '--dynamic', program]);
	assert.match(dynamic, /\(FLAGS\).*BIND_NOW/);
	assert.match(dynamic, /\(FLAGS_1\).*PIE/);
	assert.match(run('readelf', ['--wide', '--program-headers', program]), /GNU_RELRO/);
	assert.match(run('readelf', ['--wide', '--dyn-syms', program]), /__\w+_chk@/, 'fortified library calls');
	assert.doesNotMatch(run('readelf', ['--wide', '--section-headers', program]), /\.symtab|\.debug_/);
});

test('".qmpack" files get their own type, by name in any case, and the desktop entry opens them', () => {
	const dir = join(scratch, 'mime');
	mkdirSync(dir);
	// Real ZIP bytes, so only the name can tell a pack from any ZIP.
	writeFileSync(join(dir, 'pack.json'), '{}');
	run('zip', ['-q', 'a.qmpack', 'pack.json'], { cwd: dir });
	run('cp', ['a.qmpack', 'B.QMPACK'], { cwd: dir });
	run('update-mime-database', [join(root, 'usr/share/mime')]);
	run('update-desktop-database', [join(root, 'usr/share/applications')]);
	const { home, cleanup } = tempHome();
	try {
		const desktop = { ...homeEnv(home), XDG_CURRENT_DESKTOP: 'GNOME' };
		const packaged = { ...desktop, XDG_DATA_DIRS: `${join(root, 'usr/share')}:/usr/share` };
		const filetype = (env, name) => run('xdg-mime', ['query', 'filetype', join(dir, name)], { env }).trim();
		assert.equal(filetype(packaged, 'a.qmpack'), 'application/x-qmpack');
		assert.equal(filetype(packaged, 'B.QMPACK'), 'application/x-qmpack');
		assert.equal(filetype({ ...desktop, XDG_DATA_DIRS: '/usr/share' }, 'a.qmpack'), 'application/zip');
		assert.equal(run('xdg-mime', ['query', 'default', 'application/x-qmpack'], { env: packaged }).trim(), `${identifier}.desktop`);
	} finally {
		cleanup();
	}
});

test('its window carries the identifier as both parts of WM_CLASS; it opens no port for WebDriver', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	// What WebKitWebDriver hands the browser it starts: WebKit would serve automation and inspection there.
	const inspector = await freePort();
	const env = { ...homeEnv(home), WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspector}` };
	const child = spawn(join(root, 'usr/bin/quillmere'), ['--automation'], { env, stdio: 'ignore' });
	t.after(() => child.kill('SIGKILL'));
	let window = null;
	for (let i = 0; i < 300 && !window; i++) {
		await sleep(100);
		assert.equal(child.exitCode, null, 'the packaged program ended early');
		const found = spawnSync('xwininfo', ['-name', 'QM Maker'], { encoding: 'utf8' });
		window = found.status === 0 ? found.stdout.match(/Window id: (0x[0-9a-f]+)/)[1] : null;
	}
	assert.ok(window, 'no window titled "QM Maker"');
	assert.equal(run('xprop', ['-id', window, 'WM_CLASS']).trim(), `WM_CLASS(STRING) = "${identifier}", "${identifier}"`);
	assert.equal(await connects(inspector), false, 'an inspector port is open');
});

test('opening a pack from the desktop hands its absolute path to the running editor', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const env = { ...homeEnv(home), XDG_DATA_DIRS: `${join(root, 'usr/share')}:/usr/share`, PATH: `${join(root, 'usr/bin')}:${process.env.PATH}` };
	const host = startTestHost({ env });
	t.after(() => host.close());
	await host.next('page');
	await host.evaluate(`
		const b = window.__QM_BRIDGE__;
		const handler = b.transformCallback((message) =>
			window.webkit.messageHandlers.qmTest.postMessage(JSON.stringify({ kind: 'pack-event', message })));
		return await b.invoke('plugin:event|listen', { event: 'qmpack-open-request', target: { kind: 'Any' }, handler });`);

	const pack = join(scratch, 'my pack é.qmpack');
	writeFileSync(pack, 'PK');
	run('gio', ['open', pack], { env });
	assert.deepEqual((await host.next('pack-event')).message.payload, [pack]);

	// The packaged program itself, started with a pack while the editor runs, hands over and ends well.
	const second = join(scratch, 'Second.QMPACK');
	run(join(root, 'usr/bin/quillmere'), [second], { env, timeout: 30000 });
	assert.deepEqual((await host.next('pack-event')).message.payload, [second]);
	await sleep(1000);
	assert.equal(host.reports.filter((r) => r.kind === 'pack-event').length, 0, 'one event for each launch');
});
