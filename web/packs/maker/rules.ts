// The maker's small rules: page addresses, the offered file name, which files a page takes, the
// licence suggestions and the rename checks of portraits and sound profiles.
import { toKey } from '$story/ids';
import type { PackCategory } from '../format';
import { SETTINGS_PAGE, type MakerPage } from './project';

export const MAKER_ROOT = '/asset-pack-maker';

export const MAKER_PAGES: readonly { page: MakerPage; label: string; icon: string; create?: string }[] = [
	{ page: SETTINGS_PAGE, label: 'Asset pack', icon: 'settings' },
	{ page: 'tilesets', label: 'Tilesets', icon: 'image', create: 'Create tileset' },
	{ page: 'autotiles', label: 'Autotiles', icon: 'image', create: 'Create autotile' },
	{ page: 'map-objects', label: 'Map objects', icon: 'image', create: 'Create map object' },
	{ page: 'npcs', label: 'NPCs', icon: 'deployed_code', create: 'Create NPC' },
	{ page: 'images', label: 'Images', icon: 'image', create: 'Create image' },
	{ page: 'animations', label: 'Animations', icon: 'image', create: 'Create animation' },
	{ page: 'audio', label: 'Audio', icon: 'headphones', create: 'Create audio' }
];

export const pageInfo = (page: MakerPage) => MAKER_PAGES.find((info) => info.page === page)!;

const isCategory = (segment: string | undefined): segment is PackCategory =>
	MAKER_PAGES.some((info) => info.page !== SETTINGS_PAGE && info.page === segment);

/** The page and record a path below the maker names; an unknown category is the settings page. */
export function parseMakerPath(rest: string | undefined): { page: MakerPage; id: string | null } {
	const [first, second] = (rest ?? '').split('/').filter(Boolean);
	if (!isCategory(first)) return { page: SETTINGS_PAGE, id: null };
	if (second === undefined) return { page: first, id: null };
	try {
		return { page: first, id: decodeURIComponent(second) };
	} catch {
		return { page: first, id: null };
	}
}

export const makerPath = (page: MakerPage, id?: string) =>
	`${MAKER_ROOT}/${page}${id === undefined ? '' : `/${encodeURIComponent(id)}`}`;

/** The pack's name as a file name: lower-case letters, digits, ".", "_" and "-" only. */
export function packFileNameOf(name: string): string {
	const slug = name
		.trim()
		.toLowerCase()
		.replace(/[^a-z0-9._-]/g, '-')
		.replace(/-+/g, '-')
		.replace(/^-|-$/g, '');
	return `${slug || 'asset-pack'}.qmpack`;
}

const AUDIO_EXTENSIONS = ['.mp3', '.wav', '.ogg', '.m4a', '.aac', '.flac', '.opus', '.webm'];
const IMAGE_EXTENSIONS = ['.png', '.jpg', '.jpeg', '.gif', '.webp', '.bmp', '.svg', '.avif'];

const isKind = (file: { name: string; type: string }, media: string, extensions: string[]) =>
	file.type.startsWith(`${media}/`) || extensions.some((extension) => file.name.toLowerCase().endsWith(extension));

/** Why a category page refuses a file, or null when it takes it. */
export function fileRefusal(page: PackCategory, file: { name: string; type: string }): string | null {
	if (page === 'audio') return isKind(file, 'audio', AUDIO_EXTENSIONS) ? null : 'This category accepts audio file only.';
	return isKind(file, 'image', IMAGE_EXTENSIONS) ? null : 'This category accepts image file only.';
}

/** A file's name without its extension. */
export function fileBaseName(name: string): string {
	const dot = name.lastIndexOf('.');
	return dot > 0 ? name.slice(0, dot) : name;
}

export const LICENSES = ['CC0', 'CC-BY 3.0', 'CC-BY 4.0', 'CC-BY-SA 4.0', 'CC-BY-NC 4.0', 'CC-BY-NC-SA 4.0', 'MIT', 'Apache-2.0', 'GPL-3.0'];

/** The suggestions for what is typed: all when nothing is, else those containing it but not equal to it. */
export function licenseSuggestions(typed: string): string[] {
	const text = typed.trim().toLowerCase();
	if (text === '') return [...LICENSES];
	return LICENSES.filter((license) => {
		const lower = license.toLowerCase();
		return lower.includes(text) && lower !== text;
	});
}

type Keyed = { id: string; key: string };

/** The key a portrait of an NPC may take for a new name, or null when the rename is refused. */
export function portraitRenameKey(portraits: readonly Keyed[], portraitId: string, name: string): string | null {
	const key = toKey(name);
	if (key === '' || key === 'none') return null;
	return portraits.some((p) => p.id !== portraitId && p.key === key) ? null : key;
}

/** The key a sound profile of an NPC may take for a new name, or null when the rename is refused. */
export function profileRenameKey(profiles: readonly Keyed[], profileId: string, name: string): string | null {
	const key = toKey(name);
	if (key === '') return null;
	return profiles.some((p) => p.id !== profileId && p.key === key) ? null : key;
}
