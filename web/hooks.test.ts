import { describe, expect, it } from 'vitest';
import { reroute } from './hooks';

describe('reroute', () => {
	it.each([
		['http://h/index.html', '/'],
		['http://h/games/demo/index.html', '/'],
		['http://h/editor', undefined],
		['http://h/', undefined],
		['http://h/index.html.bak', undefined],
		['http://h/editor/a/project-assets/images/%E0%A4%A', '/editor/a/project-assets/images/%25E0%25A4%25A'],
		['http://h/editor/a/project-assets/images/100%25', undefined]
	])('%s routes as %s', (href, expected) => {
		const url = new URL(href);
		expect(reroute({ url, fetch })).toBe(expected);
	});
});
