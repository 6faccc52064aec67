// An asset page keeps an editable copy of a record. The last state both sides agree on decides
// what moves: a store change that differs from it replaces the copy (so no later write carries a
// stale copy over it), an edit that differs from it is written back, and nothing else moves.

/** Whether the record differs from the agreed state; when it does, it becomes the agreed state. */
export type SyncPoint = (record: unknown) => boolean;

export function syncPoint(initial: unknown): SyncPoint {
	let agreed = JSON.stringify(initial);
	return (record) => {
		const json = JSON.stringify(record);
		if (json === agreed) return false;
		agreed = json;
		return true;
	};
}
