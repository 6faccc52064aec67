// Test-only page entry for the typing-sound preview and the profile editor: audio files held in
// memory, a spy on every buffer source started or stopped, and components mounted and removed at will.
import { mount, unmount } from 'svelte';
import { createTypingSoundPlayer } from '../../../engine/logic/typing-sounds';
import { createDialogueSoundProfile } from '../../../story/defaults';
import type { StorageBackend } from '../../../story/storage/backend';
import { useStorageBackend } from '../../../story/storage/facade';
import type { AudioRecord, DialogueSoundProfile } from '../../../story/types';
import SoundProfileEditor from '../../../editor/assets/dialogue/SoundProfileEditor.svelte';
import SoundProfilePreview from '../../../editor/assets/dialogue/SoundProfilePreview.svelte';
import { silentWavBytes } from '../test-media';

const FOLDER = 'qm_fixture_dialogue';
const urls = new Map<string, string>([
	['a1.wav', URL.createObjectURL(new Blob([silentWavBytes() as BlobPart], { type: 'audio/wav' }))],
	['a2.wav', URL.createObjectURL(new Blob([silentWavBytes() as BlobPart], { type: 'audio/wav' }))],
	['broken.wav', URL.createObjectURL(new Blob(['not audio'], { type: 'audio/wav' }))]
]);
useStorageBackend({ id: 'web-fsa', getAssetUrl: async (_folder: string, key: string) => urls.get(key) ?? null } as unknown as StorageBackend);

export const catalog: AudioRecord[] = [...urls.keys()].map((key) => ({ id: key.replace('.wav', ''), name: key, key, hidden: true }));

/** Every source started (with its rate) or stopped, in order. */
export const sourceLog: { event: 'start' | 'stop'; rate: number; source: number }[] = [];
const numbers = new WeakMap<AudioBufferSourceNode, number>();
let nextNumber = 0;
const numberOf = (node: AudioBufferSourceNode) => {
	if (!numbers.has(node)) numbers.set(node, nextNumber++);
	return numbers.get(node)!;
};
const { start, stop } = AudioBufferSourceNode.prototype;
AudioBufferSourceNode.prototype.start = function (...args: Parameters<typeof start>) {
	sourceLog.push({ event: 'start', rate: this.playbackRate.value, source: numberOf(this) });
	return start.apply(this, args);
};
AudioBufferSourceNode.prototype.stop = function (...args: Parameters<typeof stop>) {
	sourceLog.push({ event: 'stop', rate: this.playbackRate.value, source: numberOf(this) });
	return stop.apply(this, args);
};

export const profile = (fields: Partial<DialogueSoundProfile> = {}): DialogueSoundProfile => ({
	...createDialogueSoundProfile('preview-profile', 'Preview', 'preview'),
	audioIds: ['a1', 'a2'],
	...fields
});

/** The pitches the game's chooser picks for the text, one per sounding character. */
export function expectedRates(fields: Partial<DialogueSoundProfile>, text: string): number[] {
	const chooser = createTypingSoundPlayer(profile(fields));
	return [...text].map((c) => chooser.processCharacter(c)).flatMap((clip) => (clip ? [clip.pitch] : []));
}

const context = new Map([['folder_name', FOLDER]]);
const mounted = new Map<string, ReturnType<typeof mount>>();

export function showPreview(name: string, fields: Partial<DialogueSoundProfile>, sampleText: string): void {
	const target = document.createElement('div');
	target.dataset.preview = name;
	target.className = 'm-4 size-12 border';
	document.getElementById('app')!.append(target);
	const props = { profile: profile(fields), audioCatalog: catalog, sampleText };
	mounted.set(name, mount(SoundProfilePreview, { target, props, context }));
}

export function removePreview(name: string): void {
	const component = mounted.get(name);
	if (component) void unmount(component);
	mounted.delete(name);
	document.querySelector(`[data-preview="${name}"]`)?.remove();
}

/** The profile a mounted editor is bound to, and what it handed to its callbacks. */
export const edited = $state<{ profile: DialogueSoundProfile | null; calls: [string, unknown][] }>({ profile: null, calls: [] });

export function showEditor(fields: Record<string, unknown>): void {
	edited.profile = { ...profile(), ...fields } as DialogueSoundProfile;
	for (const [key, value] of Object.entries(fields)) if (value === undefined) delete (edited.profile as unknown as Record<string, unknown>)[key];
	const record = (name: string) => (value: unknown) => edited.calls.push([name, value]);
	mount(SoundProfileEditor, {
		target: document.getElementById('app')!,
		context,
		props: {
			get profile() {
				return edited.profile!;
			},
			set profile(next) {
				edited.profile = next;
			},
			audioCatalog: catalog,
			onNameChange: record('name'),
			onCreateAudio: (accept: (id: string) => void) => accept('broken'),
			onUpdateAudio: record('update'),
			onDeleteAudio: record('delete')
		}
	});
}

export const editedProfile = () => $state.snapshot(edited.profile);
