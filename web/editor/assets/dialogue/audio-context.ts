// One Web Audio context for the page, made on first use. No component closes it: closing a shared
// context would silence every other preview.
let context: AudioContext | null = null;

export async function sharedAudioContext(): Promise<AudioContext> {
	context ??= new AudioContext();
	if (context.state === 'suspended') await context.resume();
	return context;
}
