// The page's hold on the running game: the in-game menu pauses it and sets its volume.

export function pauseGame(): void {
	const game = window.game;
	if (!game) return;
	game.pause();
	game.sound.pauseAll();
}

export function resumeGame(): void {
	const game = window.game;
	if (!game) return;
	game.resume();
	game.sound.resumeAll();
}

export function setGameVolume(volume: number): void {
	const game = window.game;
	if (!game) return;
	game.sound.volume = Math.max(0, Math.min(1, Number.isFinite(volume) ? volume : 1));
}
