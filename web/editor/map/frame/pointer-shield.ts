// Presses on the bars' controls must not reach the game, which also listens on the window. A
// release there is kept from the game only when its press began there too: a stroke begun on the
// map and released over a bar still ends, so it is committed.

const PRESSES = ['pointerdown', 'mousedown', 'touchstart'];
const RELEASES = ['pointerup', 'mouseup', 'touchend'];

export function shieldFromGame(node: HTMLElement): { destroy(): void } {
	let pressedHere = false;
	const press = (event: Event) => {
		pressedHere = true;
		event.stopPropagation();
	};
	const release = (event: Event) => {
		if (!pressedHere) return;
		event.stopPropagation();
		// The pointer, mouse and touch forms of one release come in one task.
		setTimeout(() => (pressedHere = false));
	};
	for (const type of PRESSES) node.addEventListener(type, press);
	for (const type of RELEASES) node.addEventListener(type, release);
	return {
		destroy() {
			for (const type of PRESSES) node.removeEventListener(type, press);
			for (const type of RELEASES) node.removeEventListener(type, release);
		}
	};
}
