// The loadable URL of an asset reference, kept up to date with the reference; a lookup that
// resolves after the reference changed is dropped.
import { resolveAssetRef } from './media-url';

export class ResolvedUrl {
	url = $state<string | null>(null);
	loading = $state(false);
	failed = $state(false);

	constructor(reference: () => string | null | undefined, folderName: string | undefined, onError?: (error: unknown) => void) {
		$effect(() => {
			const ref = reference();
			this.url = null;
			this.failed = false;
			if (!ref) {
				this.loading = false;
				return;
			}
			let current = true;
			this.loading = true;
			resolveAssetRef(ref, folderName).then(
				(url) => {
					if (!current) return;
					this.url = url;
					this.loading = false;
				},
				(error: unknown) => {
					if (!current) return;
					onError?.(error);
					this.failed = true;
					this.loading = false;
				}
			);
			return () => {
				current = false;
			};
		});
	}
}
