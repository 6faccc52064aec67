import { wrapLoad } from '$lib/telemetry/crash-reports';
import type { PageLoad } from './$types';

export const load: PageLoad = wrapLoad(({ params }) => ({ mapId: params.mapId }));
