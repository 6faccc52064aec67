// The example's sounds, synthesised: a gentle looping village tune, a typing blip and a chime.
// Every note fades to silence inside its own length, so the tune loops without a click.
import { seeded } from '../art/random.mjs';

export const SAMPLE_RATE = 22050;

/** @param {number} midi */
const hz = (midi) => 440 * Math.pow(2, (midi - 69) / 12);

/**
 * @typedef {'flute' | 'bass' | 'pluck'} Voice
 * @typedef {{ beat: number, beats: number, midi: number, voice: Voice, gain: number }} Note
 */

/**
 * @param {Voice} voice
 * @param {number} phase cycles since the note started
 */
function wave(voice, phase) {
	const p = phase % 1;
	switch (voice) {
		case 'flute': {
			const tri = 1 - 4 * Math.abs(p - 0.5);
			return 0.8 * tri + 0.2 * Math.sin(2 * Math.PI * phase * 2);
		}
		case 'bass':
			return Math.sin(2 * Math.PI * phase) + 0.25 * Math.sin(2 * Math.PI * phase * 2);
		case 'pluck':
			return Math.sin(2 * Math.PI * phase) * 0.7 + Math.sin(2 * Math.PI * phase * 3) * 0.3;
	}
}

/**
 * Amplitude over a note: short attack, a voice-specific decay, and a release that reaches zero
 * exactly at the note's end.
 * @param {Voice} voice
 * @param {number} t seconds into the note
 * @param {number} length seconds
 */
function envelope(voice, t, length) {
	const attack = voice === 'pluck' ? 0.004 : 0.03;
	const release = Math.min(0.08, length / 3);
	const rise = Math.min(1, t / attack);
	const fall = Math.min(1, (length - t) / release);
	const decay = voice === 'pluck' ? Math.exp(-t * 6) : voice === 'bass' ? Math.exp(-t * 1.2) : 0.75 + 0.25 * Math.exp(-t * 4);
	return Math.max(0, rise * fall * decay);
}

/**
 * @param {Note[]} notes
 * @param {number} bpm
 * @param {number} totalBeats
 */
function render(notes, bpm, totalBeats) {
	const secondsPerBeat = 60 / bpm;
	const out = new Float32Array(Math.round(totalBeats * secondsPerBeat * SAMPLE_RATE));
	for (const note of notes) {
		const start = Math.round(note.beat * secondsPerBeat * SAMPLE_RATE);
		const length = note.beats * secondsPerBeat;
		const count = Math.min(Math.round(length * SAMPLE_RATE), out.length - start);
		const f = hz(note.midi);
		// A slow vibrato makes the flute less electronic.
		const vibrato = note.voice === 'flute' ? 0.004 : 0;
		for (let i = 0; i < count; i++) {
			const t = i / SAMPLE_RATE;
			const phase = f * t + (vibrato * f * Math.sin(2 * Math.PI * 5 * t)) / (2 * Math.PI * 5);
			out[start + i] += note.gain * envelope(note.voice, t, length) * wave(note.voice, phase);
		}
	}
	return out;
}

// Four bars in F major: melody, a bass on the chord roots and a soft plucked arpeggio.
const MELODY = [
	[0, 1, 69], [1, 1, 72], [2, 1.5, 74], [3.5, 0.5, 72],
	[4, 1, 69], [5, 1, 67], [6, 2, 65],
	[8, 1, 67], [9, 1, 69], [10, 1, 72], [11, 0.5, 74], [11.5, 0.5, 77],
	[12, 1, 74], [13, 1, 72], [14, 1.5, 69], [15.5, 0.5, 67]
];
const CHORDS = [
	{ root: 41, tones: [65, 69, 72] },
	{ root: 38, tones: [62, 65, 69] },
	{ root: 46, tones: [58, 62, 65] },
	{ root: 48, tones: [60, 64, 67] }
];

/** The village tune: 16 beats at 100 beats per minute, made to loop. */
export function villageTune() {
	/** @type {Note[]} */
	const notes = MELODY.map(([beat, beats, midi]) => ({ beat, beats, midi, voice: 'flute', gain: 0.32 }));
	CHORDS.forEach(({ root, tones }, bar) => {
		for (const half of [0, 2]) notes.push({ beat: bar * 4 + half, beats: 1.9, midi: root, voice: 'bass', gain: 0.28 });
		for (let k = 0; k < 8; k++) {
			const midi = tones[[0, 1, 2, 1][k % 4]] - 12;
			notes.push({ beat: bar * 4 + k * 0.5, beats: 0.5, midi, voice: 'pluck', gain: 0.12 });
		}
	});
	return render(notes, 100, 16);
}

/** A short soft blip for typed dialogue; sound profiles vary its pitch per speaker. */
export function voiceBlip() {
	const length = Math.round(0.055 * SAMPLE_RATE);
	const out = new Float32Array(length);
	for (let i = 0; i < length; i++) {
		const t = i / SAMPLE_RATE;
		const f = 620 - 1800 * t;
		const env = Math.min(1, t / 0.003) * Math.pow(1 - i / length, 2);
		out[i] = 0.35 * env * (Math.sin(2 * Math.PI * f * t) + 0.3 * Math.sin(2 * Math.PI * 2 * f * t));
	}
	return out;
}

/** A two-note bell with a breath of noise: the glow-moth's chime. */
export function glowChime() {
	const length = Math.round(1.4 * SAMPLE_RATE);
	const out = new Float32Array(length);
	const rnd = seeded('chime-breath');
	const partials = [
		[1, 1, 3.2],
		[2.76, 0.45, 5.5],
		[5.4, 0.2, 9],
		[8.93, 0.1, 14]
	];
	for (const [delay, base] of [[0, 1046.5], [0.14, 1318.5]]) {
		const start = Math.round(delay * SAMPLE_RATE);
		for (let i = start; i < length; i++) {
			const t = (i - start) / SAMPLE_RATE;
			let v = 0;
			for (const [ratio, amp, decay] of partials) v += amp * Math.exp(-t * decay) * Math.sin(2 * Math.PI * base * ratio * t);
			out[i] += 0.22 * Math.min(1, t / 0.002) * v;
		}
	}
	for (let i = 0; i < length; i++) {
		const fade = 1 - i / length;
		out[i] += 0.015 * (rnd() * 2 - 1) * Math.exp((-i / SAMPLE_RATE) * 8);
		out[i] *= Math.min(1, fade * 8);
	}
	return out;
}
