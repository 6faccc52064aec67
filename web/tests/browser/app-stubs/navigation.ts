// Test pages only: navigation moves the address and the page state with it.
import { page } from './state.svelte';

export async function goto(url: string, options: { replaceState?: boolean } = {}): Promise<void> {
	const target = new URL(url, location.href);
	if (options.replaceState) history.replaceState(null, '', target);
	else history.pushState(null, '', target);
	page.url = target;
}
