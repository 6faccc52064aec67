// The starter catalogue: free packs listed by the maker's web service, downloaded on demand.
import { deploymentSetting, makerSiteOrigin } from '$lib/deployment';
import { PACK_FILE_TOO_LARGE, PACK_LIMITS, PackRefusedError } from './limits';

export const STARTER_CATALOGUE_PATH = '/api/qm-maker/starter-asset-packs';
export const REQUEST_TIMEOUT_MS = 10_000;

export interface StarterPackListing {
	id: string;
	name: string;
	author: string;
	thumbnailUrl: string;
	downloadUrl: string;
}

/** The catalogue's address, or null when the deployment names none. */
export function starterCatalogueUrl(): string | null {
	const configured = deploymentSetting('PUBLIC_ASSET_PACK_STARTER_BASE_URL');
	if (configured !== '') return configured;
	const site = makerSiteOrigin();
	return site === null ? null : `${site}${STARTER_CATALOGUE_PATH}`;
}

/** An http(s) address resolved against the catalogue; null for any other kind. */
function httpUrl(text: string, base: string): string | null {
	try {
		const url = new URL(text, base);
		return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
	} catch {
		return null;
	}
}

export function parseStarterCatalogue(body: unknown, catalogueUrl: string): StarterPackListing[] {
	const listings = (body as { assetPacks?: unknown } | null)?.assetPacks;
	if (!Array.isArray(listings)) return [];
	const out: StarterPackListing[] = [];
	listings.forEach((listing: Record<string, unknown> | null, index) => {
		const { name, author, thumbnail, packFile } = listing ?? {};
		if (typeof name !== 'string' || typeof author !== 'string' || typeof thumbnail !== 'string' || typeof packFile !== 'string') return;
		const downloadUrl = packFile === '' ? '' : httpUrl(packFile, catalogueUrl);
		if (downloadUrl === null) return;
		out.push({
			id: packFile || `${name}-${index}`,
			name,
			author,
			thumbnailUrl: thumbnail === '' ? '' : (httpUrl(thumbnail, catalogueUrl) ?? ''),
			downloadUrl
		});
	});
	return out;
}

export async function fetchStarterPacks(fetcher: typeof fetch = fetch): Promise<StarterPackListing[]> {
	const url = starterCatalogueUrl();
	if (url === null) return [];
	const response = await fetcher(url, { signal: AbortSignal.timeout(REQUEST_TIMEOUT_MS) });
	if (!response.ok) throw new Error(`Starter packs request failed (${response.status})`);
	return parseStarterCatalogue(await response.json(), url);
}

async function readCapped(response: Response, cap: number): Promise<Blob> {
	const declared = Number(response.headers.get('content-length'));
	if (Number.isFinite(declared) && declared > cap) throw new PackRefusedError(PACK_FILE_TOO_LARGE);
	const chunks: Uint8Array[] = [];
	let length = 0;
	const reader = response.body?.getReader();
	if (!reader) return new Blob([]);
	for (;;) {
		const { value, done } = await reader.read();
		if (done) break;
		length += value.length;
		if (length > cap) {
			await reader.cancel();
			throw new PackRefusedError(PACK_FILE_TOO_LARGE);
		}
		chunks.push(value);
	}
	return new Blob(chunks as Uint8Array<ArrayBuffer>[]);
}

const downloads = new Map<string, Blob>();

export async function downloadStarterPack(
	listing: StarterPackListing,
	fetcher: typeof fetch = fetch,
	cap: number = PACK_LIMITS.archiveBytes
): Promise<Blob> {
	const cached = downloads.get(listing.downloadUrl);
	if (cached) return cached;
	if (listing.downloadUrl === '') throw new Error(`Failed to download ${JSON.stringify(listing.name)} (no pack file)`);
	const response = await fetcher(listing.downloadUrl, { signal: AbortSignal.timeout(REQUEST_TIMEOUT_MS) });
	if (!response.ok) throw new Error(`Failed to download ${JSON.stringify(listing.name)} (${response.status})`);
	const blob = await readCapped(response, cap);
	downloads.set(listing.downloadUrl, blob);
	return blob;
}
