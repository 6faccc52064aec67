// One host shared by the tests of a file.
import { after, before } from 'node:test';
import { homeEnv, startTestHost, tempHome } from './host-process.mjs';

/** One test host with its own home for every test of a file: started before the first, closed after the last. */
export function hostForAllTests() {
	const suite = { home: '', host: null };
	let home;
	before(async () => {
		home = tempHome();
		suite.home = home.home;
		suite.host = startTestHost({ env: homeEnv(home.home) });
		await suite.host.next('page');
	});
	after(async () => {
		await suite.host.close();
		home.cleanup();
	});
	return suite;
}
