import { isDesktopHost } from './bridge';
import { appVersion } from './services';

let asked: Promise<string | null> | null = null;

/** The desktop host's application version, asked once per page; null outside the host or when it does not answer. */
export function hostAppVersion(): Promise<string | null> {
	asked ??= isDesktopHost()
		? appVersion().then(
				(version) => (typeof version === 'string' ? version : null),
				() => null
			)
		: Promise.resolve(null);
	return asked;
}
