/** Hands out tokens; only the newest is current, so a late answer to an older request is dropped. */
export class NewestRun {
	private latest = 0;
	begin(): number {
		return ++this.latest;
	}
	isCurrent(token: number): boolean {
		return token === this.latest;
	}
}
