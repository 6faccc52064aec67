import { describe, expect, it } from 'vitest';
import { baseName } from './file-name';
import { ToastStore } from './toasts.svelte';

describe('ToastStore', () => {
	it('gives each toast its own id and keeps the order added', () => {
		const store = new ToastStore();
		const first = store.add({ message: 'One' });
		const second = store.add({ message: 'Two', duration: 10000 });
		expect(first).not.toBe(second);
		expect(store.toasts.map((t) => [t.id, t.message])).toEqual([
			[first, 'One'],
			[second, 'Two']
		]);
	});

	it('removes by id; an unknown id changes nothing', () => {
		const store = new ToastStore();
		const id = store.add({ message: 'One' });
		store.add({ message: 'Two' });
		const before = store.toasts;
		store.remove('not-an-id');
		expect(store.toasts).toBe(before);
		store.remove(id);
		expect(store.toasts.map((t) => t.message)).toEqual(['Two']);
	});
});

describe('uploaded file base name', () => {
	it.each([
		['tiles.png', 'tiles'],
		['hero.walk.png', 'hero.walk'],
		['.hidden', '.hidden'],
		['noext', 'noext'],
		['trailing.', 'trailing']
	])('%s gives %s', (name, expected) => {
		expect(baseName(name)).toBe(expected);
	});
});
