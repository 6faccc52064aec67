// A port over a plain map record that records what the scene would have been asked to do.
import type { MapRecord } from '../../story/types';
import { batchingPort, type MapEditPort } from './edit-port';

export interface RecordingPort extends MapEditPort {
	calls: string[];
	writes: number;
}

export function recordingPort(map: MapRecord): RecordingPort {
	const calls: string[] = [];
	let writes = 0;
	const port = batchingPort({
		map,
		refreshCells: (layer, cells) => calls.push(`refresh ${layer.id} ${cells.map((c) => `${c.x},${c.y}`).join(' ')}`),
		rebuildLayer: (layer) => calls.push(`rebuild ${layer.id}`),
		writeBack: () => void writes++,
		addCollisionRect: (record) => calls.push(`add rect ${record.inGameId}`),
		updateCollisionRect: (record) => calls.push(`update rect ${record.inGameId} ${record.x},${record.y},${record.width},${record.height}`),
		removeCollisionRect: (id) => calls.push(`remove rect ${id}`),
		addMapObjectSprite: (placement) => calls.push(`add sprite ${placement.id}`),
		moveMapObjectSprite: (id, p) => calls.push(`move sprite ${id} ${p.x},${p.y}`),
		removeMapObjectSprite: (id) => calls.push(`remove sprite ${id}`)
	});
	return Object.defineProperties(port, {
		calls: { value: calls },
		writes: { get: () => writes }
	}) as RecordingPort;
}
