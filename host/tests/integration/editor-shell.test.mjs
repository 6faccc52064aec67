// The editor shell inside the real host: the project list, creating a project and opening it again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { appVersion, homeEnv, PAGE_HELPERS, startTestHost, tempHome } from './host-process.mjs';

/** Page-side helpers: wait for visible text, click a control by its text or label. */
const HELPERS = `${PAGE_HELPERS}
	const control = (name) => [...document.querySelectorAll('button, a, [role=tab]')].find(
		(el) => el.getAttribute('aria-label') === name || el.textContent.trim() === name || el.textContent.trim().startsWith(name));
	const click = async (name) => (await until(() => control(name), name)).click();
`;

test('the project list shows the example and the version; a new project opens and the list opens it again', async (t) => {
	const { home, cleanup } = tempHome();
	t.after(cleanup);
	const host = startTestHost({ env: homeEnv(home) });
	t.after(() => host.kill());
	assert.equal((await host.next('page')).mounted, 'editor-home');

	const listed = await host.evaluate(`${HELPERS}
		window.qmViolations = [];
		document.addEventListener('securitypolicyviolation', (e) => qmViolations.push(e.effectiveDirective + ' ' + e.blockedURI));
		await until(() => visibleText().includes('Mirefield'), 'the example project');
		await until(() => visibleText().includes(${JSON.stringify(`QM Maker v${appVersion}`)}), 'the version line');
		return { example: visibleText().includes('Example project'), path: location.pathname };`);
	assert.deepEqual(listed, { example: true, path: '/editor' });

	const created = await host.evaluate(`${HELPERS}
		await click('+ New project');
		await click('Create Project');
		await until(() => /\\/maps\\/[^/]+$/.test(location.pathname), 'the new project map');
		return decodeURIComponent(location.pathname);`);
	const [, , folder] = created.split('/');
	assert.match(folder, /^qm_[0-9a-f]{8}_a-new-beginning$/);

	const reopened = await host.evaluate(`${HELPERS}
		await click('Project menu');
		await click('Back to projects');
		await until(() => location.pathname === '/editor' && visibleText().includes('A New Beginning'), 'the list with the new project');
		const first = await until(() => [...document.querySelectorAll('main button')].find((b) => b.textContent.includes('Edit')), 'a card');
		const firstName = first.textContent;
		first.click();
		await until(() => /\\/maps\\/[^/]+$/.test(location.pathname), 'the reopened project');
		await new Promise((r) => setTimeout(r, 300));
		return { firstName, path: decodeURIComponent(location.pathname), violations: qmViolations };`);
	assert.match(reopened.firstName, /A New Beginning/, 'the new project is listed first');
	assert.equal(reopened.path, created);
	assert.deepEqual(reopened.violations, []);

	host.send('close');
	assert.equal((await host.exited).code, 0);
});
