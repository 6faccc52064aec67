import './harness.css';
import * as fixture from './fixture.svelte';

(window as unknown as { Assets: typeof fixture }).Assets = fixture;
