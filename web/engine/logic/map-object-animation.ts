// Animated map objects loop their whole strip.
import type { MapObjectRecord } from '../../story/types';

/** The strip's frame rate: its config's, 8 when the config names none, 4 without a config. */
export function mapObjectFrameRate(record: Pick<MapObjectRecord, 'animationConfig'>): number {
	if (!record.animationConfig) return 4;
	return record.animationConfig.frameRate || 8;
}

export const mapObjectTextureKey = (record: Pick<MapObjectRecord, 'id' | 'type'>) =>
	record.type === 'animated' ? `${record.id}_frames` : record.id;
