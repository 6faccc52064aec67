// The files of the example's "assets" folder, named the way the editor names uploads
// (prefix, random base-36 text, file name), except that the "random" part comes from a hash:
// the archive must come out byte-identical on every build.
import { hashText } from '../art/random.mjs';
import { encodePng } from '../art/png.mjs';

/** @typedef {'asset' | 'anim' | 'mapobj' | 'autotile'} KeyPrefix */

/**
 * @param {KeyPrefix} prefix
 * @param {string} fileName
 * @param {number} attempt bumped on the (unlikely) clash with an earlier key
 */
export function makeStableKey(prefix, fileName, attempt = 0) {
	const salt = `${prefix}|${fileName}|${attempt}`;
	const random = (hashText(salt).toString(36) + hashText(`${salt}|b`).toString(36)).slice(0, 11);
	return encodeURIComponent(`${prefix}-${random}-${fileName}`.replace(/ /g, '-'));
}

export class AssetBundle {
	constructor() {
		/** @type {Map<string, Uint8Array>} */
		this.files = new Map();
	}

	/**
	 * Stores bytes under a fresh key and returns the key.
	 * @param {KeyPrefix} prefix
	 * @param {string} fileName
	 * @param {Uint8Array} bytes
	 */
	add(prefix, fileName, bytes) {
		let attempt = 0;
		let key = makeStableKey(prefix, fileName);
		while (this.files.has(key)) key = makeStableKey(prefix, fileName, ++attempt);
		this.files.set(key, bytes);
		return key;
	}

	/**
	 * @param {KeyPrefix} prefix
	 * @param {string} fileName
	 * @param {import('../art/raster.mjs').Raster} image
	 */
	addPng(prefix, fileName, image) {
		return this.add(prefix, fileName, encodePng(image));
	}
}
