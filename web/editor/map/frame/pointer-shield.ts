// Presses on the editor's controls over the map must not reach the game, which also listens on the
// window. They are stopped at the document, after the page's own handlers (delegated to the app
// root) have run. A release there is kept from the game only when its press began there too: a
// stroke begun on the map and released over a bar still ends, so it is committed.

const PRESSES = ['pointerdown', 'mousedown', 'touchstart'];
const RELEASES = ['pointerup', 'mouseup', 'touchend'];

export function shieldFromGame(node: HTMLElement): { destroy(): void } {
	let pressedHere = false;
	const inside = (event: Event) => event.target instanceof Node && node.contains(event.target);
	const press = (event: Event) => {
		if (!inside(event)) return;
		pressedHere = true;
		event.stopPropagation();
	};
	const release = (event: Event) => {
		if (!pressedHere) return;
		event.stopPropagation();
		// The pointer, mouse and touch forms of one release come in one task.
		setTimeout(() => (pressedHere = false));
	};
	for (const type of PRESSES) document.addEventListener(type, press);
	for (const type of RELEASES) document.addEventListener(type, release);
	return {
		destroy() {
			for (const type of PRESSES) document.removeEventListener(type, press);
			for (const type of RELEASES) document.removeEventListener(type, release);
		}
	};
}
