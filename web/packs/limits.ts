// The caps every pack read is held to, and the refusal they end in. Tests lower them.

const MiB = 1024 * 1024;

export interface PackLimits {
	/** The archive file itself. */
	archiveBytes: number;
	entries: number;
	entryBytes: number;
	/** What all the pack's entries unpack to together. */
	totalBytes: number;
	manifestBytes: number;
	/** No entry may unpack to more than this many times its compressed size, plus `ratioAllowance`. */
	compressionRatio: number;
	ratioAllowance: number;
	/**
	 * Nor may the whole pack unpack to more than this many times the archive's size, plus
	 * `packRatioAllowance`: many entries each just under their own cap add up to a bomb.
	 */
	packRatio: number;
	packRatioAllowance: number;
}

export const PACK_LIMITS: Readonly<PackLimits> = Object.freeze({
	archiveBytes: 512 * MiB,
	entries: 10_000,
	entryBytes: 256 * MiB,
	totalBytes: 1024 * MiB,
	manifestBytes: 16 * MiB,
	compressionRatio: 200,
	ratioAllowance: 1 * MiB,
	packRatio: 100,
	packRatioAllowance: 64 * MiB
});

export class PackRefusedError extends Error {
	constructor(reason: string) {
		super(`Import failed: ${reason}`);
		this.name = 'PackRefusedError';
	}
}

export const PACK_FILE_TOO_LARGE = 'the pack file is too large';

/** How a file whose bytes differ from the CRC-32 its archive records is refused, wherever it is read. */
export const CHECKSUM_MISMATCH = 'do not match their checksum (the file changed or is damaged)';
