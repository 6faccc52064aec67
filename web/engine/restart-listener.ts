// Subscribers only react to a change (a runner stopped, a scene reset, a game restarted), never
// to the value.
import { writable } from 'svelte/store';

const counter = writable(0);

export const storyRestartListener = {
	subscribe: counter.subscribe,
	increment: () => counter.update((n) => n + 1)
};
