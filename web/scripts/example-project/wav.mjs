// 16-bit mono PCM WAV files, the one audio format every webview decodes.

/**
 * @param {Float32Array} samples values in -1..1; louder values are clipped
 * @param {number} sampleRate
 * @returns {Buffer}
 */
export function encodeWav(samples, sampleRate) {
	const dataBytes = samples.length * 2;
	const out = Buffer.alloc(44 + dataBytes);
	out.write('RIFF', 0, 'ascii');
	out.writeUInt32LE(36 + dataBytes, 4);
	out.write('WAVE', 8, 'ascii');
	out.write('fmt ', 12, 'ascii');
	out.writeUInt32LE(16, 16); // fmt chunk size
	out.writeUInt16LE(1, 20); // PCM
	out.writeUInt16LE(1, 22); // mono
	out.writeUInt32LE(sampleRate, 24);
	out.writeUInt32LE(sampleRate * 2, 28); // bytes per second
	out.writeUInt16LE(2, 32); // block align
	out.writeUInt16LE(16, 34); // bits per sample
	out.write('data', 36, 'ascii');
	out.writeUInt32LE(dataBytes, 40);
	for (let i = 0; i < samples.length; i++) {
		const v = Math.max(-1, Math.min(1, samples[i]));
		out.writeInt16LE(Math.round(v * 32767), 44 + i * 2);
	}
	return out;
}
