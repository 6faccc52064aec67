// Download progress of an update install, and the eased bar that follows it.

export interface UpdateEvent {
	event: string;
	data?: { contentLength?: unknown; chunkLength?: unknown };
}

export interface InstallProgress {
	total: number | null;
	downloaded: number;
	percent: number | null;
	bytes: { downloadedBytes: number; totalBytes: number | null } | null;
}

export const INITIAL_PROGRESS: InstallProgress = { total: null, downloaded: 0, percent: null, bytes: null };

const known = (total: number | null): total is number => total !== null && total > 0;

export function reduceInstallProgress(state: InstallProgress, update: UpdateEvent): InstallProgress {
	if (update.event === 'Started') {
		const length = update.data?.contentLength;
		const total = typeof length === 'number' && Number.isFinite(length) ? length : null;
		return { total, downloaded: 0, percent: known(total) ? 0 : null, bytes: { downloadedBytes: 0, totalBytes: total } };
	}
	const { total } = state;
	if (update.event === 'Progress') {
		const chunk = update.data?.chunkLength;
		let downloaded = state.downloaded + (typeof chunk === 'number' && Number.isFinite(chunk) ? chunk : 0);
		if (known(total)) downloaded = Math.min(downloaded, total);
		const percent = known(total) ? Math.min(100, Math.max(0, Math.round((downloaded / total) * 100))) : state.percent;
		return { total, downloaded, percent, bytes: { downloadedBytes: downloaded, totalBytes: total } };
	}
	const downloaded = known(total) ? total : state.downloaded;
	return { total, downloaded, percent: known(total) ? 100 : state.percent, bytes: { downloadedBytes: downloaded, totalBytes: total } };
}

/** A byte count in megabytes with one decimal; a missing count is 0.0 MB. */
export const megabytes = (bytes: number | null | undefined) => `${((bytes ?? 0) / 1048576).toFixed(1)} MB`;

/** The spinner line shown while the size is unknown. */
export function unknownSizeLine(bytes: InstallProgress['bytes']): string {
	const line = 'Downloading update... ';
	return bytes ? `${line}(${((bytes.downloadedBytes ?? 0) / 1048576).toFixed(1)} / ? MB)` : line;
}

export interface Follower {
	shown: number;
	speed: number;
}

const MAX_SPEED = 26;
const GAIN = 5;
const ACCELERATION = 90;
const MAX_STEP_SECONDS = 0.05;

/** One animation frame of the bar easing towards the target; `settled` when it may stop stepping. */
export function stepFollower(state: Follower, target: number, seconds: number): Follower & { settled: boolean } {
	const dt = Math.min(Math.max(seconds, 0), MAX_STEP_SECONDS);
	let { shown, speed } = state;
	const gap = target - shown;
	const direction = Math.sign(gap);
	const desired = direction * Math.min(MAX_SPEED, GAIN * Math.abs(gap));
	const limit = ACCELERATION * dt;
	speed += Math.max(-limit, Math.min(limit, desired - speed));
	shown += speed * dt;
	if (direction !== 0 && Math.sign(target - shown) !== direction) {
		shown = target;
		speed = 0;
	} else if (Math.abs(target - shown) < 0.05 && Math.abs(speed) < 0.5) {
		shown = target;
		speed = 0;
	}
	return { shown, speed, settled: Math.abs(target - shown) < 0.05 && Math.abs(speed) < 0.1 };
}
