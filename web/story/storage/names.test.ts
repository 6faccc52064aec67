import { describe, expect, it } from 'vitest';
import { isSafeAssetKey, isSafePluginFileName, isSafeProjectFolderName, parseFolderName } from './names';

describe('asset keys', () => {
	it.each([
		['asset-k3x9q0-My-File.png', true],
		['anim-abc-blob', true],
		[encodeURIComponent('asset-x-Café & Crème.png'), true],
		['asset-x-100%25.png', true],
		['', false],
		['.', false],
		['..', false],
		['../story.json', false],
		['a/b.png', false],
		['a\\b.png', false],
		['a\0b.png', false],
		['%2e%2e', false],
		['..%2Fstory.json', false],
		['a%2Fb.png', false],
		['a%5Cb.png', false],
		['a%00b.png', false],
		['asset-x-100%.png', false],
		[' asset-x.png', false],
		['https://example.com/a.png', false],
		['data:image/png;base64,AAAA', false]
	])('%j is safe: %s', (key, safe) => {
		expect(isSafeAssetKey(key)).toBe(safe);
	});
});

describe('project folder names', () => {
	it.each([
		['qm_1a2b3c4d_my-story', { projectId: '1a2b3c4d', slug: 'my-story' }, true],
		['qm_abc_slug_with_underscores', { projectId: 'abc', slug: 'slug_with_underscores' }, true],
		['qm_ABC_slug', null, false],
		['qm_abc_', null, false],
		['qm__slug', null, false],
		['other', null, false],
		['qm_abc_../../etc', { projectId: 'abc', slug: '../../etc' }, false],
		['qm_abc_a%2Fb', { projectId: 'abc', slug: 'a%2Fb' }, false],
		['qm_abc_..', { projectId: 'abc', slug: '..' }, true]
	])('%j parses as %j, safe: %s', (name, parsed, safe) => {
		expect(parseFolderName(name)).toEqual(parsed);
		expect(isSafeProjectFolderName(name)).toBe(safe);
	});

	it('takes plugin file names as one plain segment', () => {
		expect(isSafePluginFileName('dice.qm-maker.js')).toBe(true);
		for (const bad of ['', '..', '../x.qm-maker.js', 'a/b.qm-maker.js', 'a\\b.js']) expect(isSafePluginFileName(bad)).toBe(false);
	});
});
