import { redirect } from '@sveltejs/kit';

// The editor starts at the project list.
export function load() {
	redirect(307, '/editor');
}
