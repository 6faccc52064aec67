// Errors nobody handled while a game runs open the page's crash dialog.
import * as Phaser from 'phaser';
import { crashText, isIgnoredError, rejectionMessage } from './logic/crash';

export const CRASH_DIALOG_ID = 'crashed-modal';

/** The text goes in as text: an error message may hold markup from anywhere. */
function showCrash(message: string): void {
	const text = crashText(message);
	const dialog = document.getElementById(CRASH_DIALOG_ID);
	if (!(dialog instanceof HTMLDialogElement)) {
		window.alert(text);
		return;
	}
	const slot = dialog.querySelector('[data-crash-message]');
	if (slot) slot.textContent = text;
	if (!dialog.open) dialog.showModal();
}

export function installCrashHandler(game: Phaser.Game): void {
	const onError = (event: ErrorEvent) => {
		const message = event.message || String(event.error ?? '');
		if (isIgnoredError(message)) return;
		showCrash(message);
	};
	const onRejection = (event: PromiseRejectionEvent) => showCrash(rejectionMessage(event.reason));
	window.addEventListener('error', onError);
	window.addEventListener('unhandledrejection', onRejection);
	game.events.once(Phaser.Core.Events.DESTROY, () => {
		window.removeEventListener('error', onError);
		window.removeEventListener('unhandledrejection', onRejection);
	});
}
