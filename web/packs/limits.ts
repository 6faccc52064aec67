// The caps every pack read is held to, and the refusal they end in. Tests lower them.

const MiB = 1024 * 1024;

export interface PackLimits {
	/** The archive file itself. */
	archiveBytes: number;
	entries: number;
	entryBytes: number;
	totalBytes: number;
	manifestBytes: number;
	/** No entry may unpack to more than this many times its compressed size, plus `ratioAllowance`. */
	compressionRatio: number;
	ratioAllowance: number;
}

export const PACK_LIMITS: Readonly<PackLimits> = Object.freeze({
	archiveBytes: 512 * MiB,
	entries: 10_000,
	entryBytes: 256 * MiB,
	totalBytes: 1024 * MiB,
	manifestBytes: 16 * MiB,
	compressionRatio: 200,
	ratioAllowance: 1 * MiB
});

export class PackRefusedError extends Error {
	constructor(reason: string) {
		super(`Import failed: ${reason}`);
		this.name = 'PackRefusedError';
	}
}

export const PACK_FILE_TOO_LARGE = 'the pack file is too large';
