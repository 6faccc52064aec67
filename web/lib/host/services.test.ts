import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { convertFileSrc, isDesktopHost, listen } from './bridge';
import * as host from './services';
import { SHARED_POOL_WIDTH } from '../in-flight';

type Call = { cmd: string; args: unknown; headers?: Record<string, string>; text?: boolean };

// Stands in for the injected bridge; answers like the host does.
function installFakeBridge(answer: (call: Call) => unknown) {
	const calls: Call[] = [];
	const callbacks = new Map<number, (m: unknown) => void>();
	let next = 1;
	(globalThis as Record<string, unknown>).__QM_BRIDGE__ = {
		async invoke(cmd: string, args: unknown, options?: { headers?: Record<string, string>; text?: boolean }) {
			const call = { cmd, args, headers: options?.headers, text: options?.text };
			calls.push(call);
			return answer(call);
		},
		async invokeText(cmd: string, args: unknown) {
			const call = { cmd, args, text: true };
			calls.push(call);
			return answer(call);
		},
		async invokeBytes(cmd: string, args: unknown) {
			const call = { cmd, args };
			calls.push(call);
			return new Uint8Array((await answer(call)) as ArrayBuffer);
		},
		transformCallback(fn: (m: unknown) => void) {
			callbacks.set(next, fn);
			return next++;
		},
		unregisterCallback(id: number) {
			callbacks.delete(id);
		},
		convertFileSrc(path: string, protocol = 'asset') {
			return `${protocol}://localhost/${encodeURIComponent(path)}`;
		}
	};
	return { calls, callbacks };
}

afterEach(() => {
	delete (globalThis as Record<string, unknown>).__QM_BRIDGE__;
});

describe('outside the host', () => {
	it('reports no host and refuses calls with a readable message', async () => {
		expect(isDesktopHost()).toBe(false);
		await expect(host.appVersion()).rejects.toThrow('This needs the QM Maker desktop app.');
	});
});

describe('host services', () => {
	let fake: ReturnType<typeof installFakeBridge>;
	beforeEach(() => {
		fake = installFakeBridge(({ cmd, args }) => {
			const { text, read, index } = args as { text?: boolean; read?: string; index: number };
			if (cmd === 'plugin:fs|begin_read')
				return text ? { read: '3', pieces: 2, size: 14, pieceSize: 0 } : { read: '5', pieces: 2, size: 3, pieceSize: 2 };
			if (cmd === 'plugin:fs|read_piece')
				return read === '3' ? ['\ufeffÜnï', 'code ✓'][index] : [new Uint8Array([1, 2]), new Uint8Array([255])][index].buffer;
			if (cmd === 'plugin:fs|rename') throw 'forbidden path: /etc/x';
			if (cmd === 'plugin:event|listen') return 7;
			return null;
		});
	});

	it('sends file bodies raw, text as the body itself, with the path percent-encoded in a header', async () => {
		await host.writeTextFile('/home/u/My Story/story.json', '{"a":"é"}');
		await host.writeFile('/home/u/My Story/a.bin', new Uint8Array([0, 255]));
		const [text, bytes] = fake.calls;
		expect(text).toMatchObject({ cmd: 'plugin:fs|write_text_file', args: '{"a":"é"}', text: true });
		expect(text.headers).toEqual({ path: '%2Fhome%2Fu%2FMy%20Story%2Fstory.json', options: '{}' });
		expect(bytes).toMatchObject({ cmd: 'plugin:fs|write_file', args: new Uint8Array([0, 255]), text: false });
		expect(bytes.headers).toEqual({ path: '%2Fhome%2Fu%2FMy%20Story%2Fa.bin', options: '{}' });
	});

	it('sends a long text in pieces of one write, and drops the write when a piece fails', async () => {
		const text = 'ab'.repeat(host.TEXT_PIECE_CHARS) + 'c';
		fake = installFakeBridge(({ cmd }) => (cmd === 'plugin:fs|begin_write' ? '7' : null));
		await host.writeTextFile('/p/story.json', text);
		expect(fake.calls.map((c) => [c.cmd, c.headers ?? c.args])).toEqual([
			['plugin:fs|begin_write', { path: '/p/story.json' }],
			['plugin:fs|append_write', { write: '7', piece: '0' }],
			['plugin:fs|append_write', { write: '7', piece: '1' }],
			['plugin:fs|append_write', { write: '7', piece: '2' }],
			['plugin:fs|finish_write', { write: '7', pieces: 3 }]
		]);
		expect(fake.calls.filter((c) => c.cmd === 'plugin:fs|append_write').map((c) => c.args).join('')).toBe(text);

		let pieces = 0;
		fake = installFakeBridge(({ cmd }) => {
			if (cmd === 'plugin:fs|begin_write') return '8';
			if (cmd === 'plugin:fs|append_write' && ++pieces === 2) throw 'failed to write /p/story.json: No space left on device';
			return null;
		});
		await expect(host.writeTextFile('/p/story.json', text)).rejects.toBe('failed to write /p/story.json: No space left on device');
		expect(fake.calls.map((c) => c.cmd).slice(-2)).toEqual(['plugin:fs|append_write', 'plugin:fs|abort_write']);
	});

	it.each([
		['abcdef', 4, ['abcd', 'ef']],
		['abc\u{1F600}def', 4, ['abc', '\u{1F600}de', 'f']],
		['\u{1F600}\u{1F600}', 3, ['\u{1F600}', '\u{1F600}']],
		['ab\ud800', 2, ['ab', '\ud800']],
		['', 4, []]
	])('cuts %j into pieces of at most %i characters without splitting a pair', (text, size, pieces) => {
		expect(host.textPieces(text, size)).toEqual(pieces);
	});

	it.each([
		[['a', 'b', 'cd', 'e', 'f'], 32, ['abcdef']],
		[['a', 'bc', 'd', 'e'], 4, ['a', 'bc', 'd', 'e']],
		[['ab', 'c', 'defghij', 'k'], 32, ['abc', 'defghij', 'k']],
		[['a', 'bcdefghijklmnopqrs', 't'], 8, ['a', 'bcdefghi', 'jklmnopq', 'rs', 't']],
		[['', 'abcd', '', 'ef'], 32, ['abcd', 'ef']],
		[['ab\u{1F600}', 'c'], 3, ['ab', '\u{1F600}', 'c']],
		[[], 4, []]
	])('puts the parts %j into pieces of at most %i characters', (parts, size, pieces) => {
		expect(host.partPieces(parts, size)).toEqual(pieces);
	});

	it('writes text given as parts as one file, small ones in one call', async () => {
		await host.writeTextFile('/p/story.json', ['{"a":', '1}']);
		expect(fake.calls.map((c) => [c.cmd, c.args])).toEqual([['plugin:fs|write_text_file', '{"a":1}']]);
		const parts = ['x'.repeat(host.TEXT_PIECE_CHARS - 1), 'yy', 'z'];
		fake = installFakeBridge(({ cmd }) => (cmd === 'plugin:fs|begin_write' ? '9' : null));
		await host.writeTextFile('/p/story.json', parts);
		const pieces = fake.calls.filter((c) => c.cmd === 'plugin:fs|append_write').map((c) => c.args as string);
		expect(pieces.map((p) => p.length)).toEqual([host.TEXT_PIECE_CHARS - 1, 3]);
		expect(pieces.join('')).toBe(parts.join(''));
	});

	it('a write the host refuses as busy is asked again until it begins; another refusal fails it', async () => {
		const text = 'x'.repeat(host.TEXT_PIECE_CHARS + 5);
		let refusals = 2;
		fake = installFakeBridge(({ cmd }) => {
			if (cmd !== 'plugin:fs|begin_write') return null;
			if (refusals-- > 0) throw 'busy: 16 writes are under way; ask again once one ends';
			return '9';
		});
		await host.writeTextFile('/p/story.json', text);
		expect(fake.calls.filter((c) => c.cmd === 'plugin:fs|begin_write')).toHaveLength(3);
		expect(fake.calls.filter((c) => c.cmd === 'plugin:fs|append_write').map((c) => c.args as string).join('')).toBe(text);
		expect(fake.calls.at(-1)).toMatchObject({ cmd: 'plugin:fs|finish_write', args: { write: '9', pieces: 2 } });
		fake = installFakeBridge(({ cmd }) => {
			if (cmd === 'plugin:fs|begin_write') throw 'failed to write story.json: Permission denied';
			return null;
		});
		await expect(host.writeTextFile('/p/story.json', text)).rejects.toMatch('Permission denied');
		expect(fake.calls).toHaveLength(1);
	});

	it('reads text and bytes in pieces joined in order, text without its byte-order mark', async () => {
		expect(await host.readTextFile('/p')).toBe('Ünïcode ✓');
		expect(Array.from(await host.readFile('/p'))).toEqual([1, 2, 255]);
		expect(fake.calls.map(({ cmd, args }) => [cmd, args])).toEqual([
			['plugin:fs|begin_read', { path: '/p', text: true }],
			['plugin:fs|read_piece', { read: '3', index: 0 }],
			['plugin:fs|read_piece', { read: '3', index: 1 }],
			['plugin:fs|begin_read', { path: '/p' }],
			['plugin:fs|read_piece', { read: '5', index: 0 }],
			['plugin:fs|read_piece', { read: '5', index: 1 }]
		]);
	});

	it('refuses a read whose piece is not the length its place needs', async () => {
		fake = installFakeBridge(({ cmd }) =>
			cmd === 'plugin:fs|begin_read' ? { read: '6', pieces: 2, size: 4, pieceSize: 2 } : new Uint8Array([9]).buffer
		);
		await expect(host.readFile('/p')).rejects.toThrow('/p: piece 0 came with 1 bytes');
	});

	it('reads many ranges of a file in calls of a few megabytes, each range whole and in order', async () => {
		const size = 20 * 1024 * 1024;
		const file = new Uint8Array(size);
		for (let i = 0; i < size; i++) file[i] = i % 251;
		fake = installFakeBridge(({ args }) => {
			const { ranges } = args as { ranges: [number, number][] };
			const answer = new Uint8Array(ranges.reduce((sum, [, length]) => sum + length, 0));
			let at = 0;
			for (const [offset, length] of ranges) answer.set(file.subarray(offset, offset + length), (at += length) - length);
			return answer.buffer;
		});
		const ranges: [number, number][] = [[0, 3], [5, 0], [1000, 17 * 1024 * 1024], [size - 1, 1]];
		const read = await host.readRanges('/p.qmpack', ranges);
		const exact = (bytes: Uint8Array, [offset, length]: [number, number]) =>
			bytes.length === length && Buffer.compare(bytes, file.subarray(offset, offset + length)) === 0;
		expect(read.map((bytes, i) => exact(bytes, ranges[i]))).toEqual([true, true, true, true]);
		const asked = fake.calls.map((c) => (c.args as { ranges: [number, number][] }).ranges.reduce((sum, [, length]) => sum + length, 0));
		expect(asked.length).toBeGreaterThan(2);
		expect(Math.max(...asked)).toBeLessThanOrEqual(8 * 1024 * 1024);
		expect(fake.calls.every((c) => c.cmd === 'plugin:fs|read_ranges' && (c.args as { path: string }).path === '/p.qmpack')).toBe(true);

		fake = installFakeBridge(() => new Uint8Array([1]).buffer);
		await expect(host.readRanges('/p.qmpack', [[0, 2]])).rejects.toThrow('/p.qmpack: a read of 2 bytes came with 1');
	});

	it('reads an empty file without asking for pieces', async () => {
		fake = installFakeBridge(({ cmd }) => (cmd === 'plugin:fs|begin_read' ? { read: '4', pieces: 0 } : null));
		expect(await host.readTextFile('/p')).toBe('');
		expect(fake.calls.map((c) => c.cmd)).toEqual(['plugin:fs|begin_read']);
	});

	it('decodes a file that is not UTF-8 from its bytes, as TextDecoder does', async () => {
		const bytes = new Uint8Array([0xef, 0xbb, 0xbf, 0x41, 0xff, 0x42]);
		fake = installFakeBridge(({ cmd, args }) => {
			if (cmd === 'plugin:fs|begin_read')
				return (args as { text?: boolean }).text ? { read: null, pieces: 0, size: 6, pieceSize: 0 } : { read: '9', pieces: 1, size: 6, pieceSize: 8 };
			return bytes.buffer;
		});
		expect(await host.readTextFile('/p')).toBe('A\ufffdB');
		expect(fake.calls.map((c) => c.cmd)).toEqual(['plugin:fs|begin_read', 'plugin:fs|begin_read', 'plugin:fs|read_piece']);
	});

	it('passes the host error text through', async () => {
		await expect(host.rename('/a', '/etc/x')).rejects.toBe('forbidden path: /etc/x');
	});

	it('listens through a numbered callback and unlistens with the host id', async () => {
		const seen: unknown[] = [];
		const stop = await listen<string[]>('qmpack-open-request', (e) => seen.push(e.payload));
		const [listenCall] = fake.calls;
		const handler = (listenCall.args as { handler: number }).handler;
		fake.callbacks.get(handler)!({ event: 'qmpack-open-request', id: 7, payload: ['/a.qmpack'] });
		expect(seen).toEqual([['/a.qmpack']]);
		await stop();
		expect(fake.calls[1]).toEqual({
			cmd: 'plugin:event|unlisten',
			args: { event: 'qmpack-open-request', eventId: 7 },
			headers: undefined
		});
		expect(fake.callbacks.has(handler)).toBe(false);
	});

	it('turns file paths into asset URLs', () => {
		expect(convertFileSrc('/home/u/a b.png')).toBe('asset://localhost/%2Fhome%2Fu%2Fa%20b.png');
	});
});

describe('many files read at once', () => {
	// Like the host: each file whole in pieces of 2 bytes, and only the latest 8 open reads kept.
	function installHostLikeBridge(files: Record<string, Uint8Array>) {
		const open = new Map<number, { bytes: Uint8Array; left: number }>();
		let last = 0;
		let mostOpen = 0;
		const later = () => new Promise((resolve) => setTimeout(resolve, Math.random() * 3));
		installFakeBridge(async ({ cmd, args, text: asText }) => {
			await later();
			const { path, text, read, index } = args as { path: string; text?: boolean; read: string; index: number };
			if (cmd === 'plugin:fs|begin_read') {
				const bytes = files[path];
				if (text && bytes.includes(0xff)) return { read: null, pieces: 0, size: bytes.length, pieceSize: 0 };
				const pieces = Math.ceil(bytes.length / 2);
				open.set(++last, { bytes, left: pieces });
				if (open.size > 8) open.delete(open.keys().next().value!);
				mostOpen = Math.max(mostOpen, open.size);
				return { read: String(last), pieces, size: bytes.length, pieceSize: 2 };
			}
			const entry = open.get(Number(read));
			if (!entry) throw `no read "${read}" is under way`;
			if (--entry.left === 0) open.delete(Number(read));
			const piece = entry.bytes.slice(index * 2, index * 2 + 2);
			return asText ? new TextDecoder().decode(piece) : piece.buffer;
		});
		return { mostOpen: () => mostOpen };
	}

	it('takes turns, so every file arrives whole however many are asked for together', async () => {
		const files: Record<string, Uint8Array> = {};
		for (let i = 0; i < 30; i++) files[`/p/asset-${i}`] = new TextEncoder().encode(`asset number ${i}`);
		files['/p/latin1.txt'] = new Uint8Array([0x63, 0x61, 0x66, 0xff]);
		const bridge = installHostLikeBridge(files);
		const paths = Object.keys(files).filter((path) => path.includes('asset'));
		const [bytes, texts, latin1] = await Promise.all([
			Promise.all(paths.map((path) => host.readFile(path))),
			Promise.all(paths.map((path) => host.readTextFile(path))),
			host.readTextFile('/p/latin1.txt')
		]);
		expect(bytes.map((b) => new TextDecoder().decode(b))).toEqual(paths.map((path) => `asset number ${path.split('-')[1]}`));
		expect(texts).toEqual(paths.map((path) => `asset number ${path.split('-')[1]}`));
		expect(latin1).toBe('caf\ufffd');
		expect(bridge.mostOpen()).toBeLessThanOrEqual(SHARED_POOL_WIDTH);
	});
});
