import './harness.css';
import * as fixture from './fixture.svelte';

(window as unknown as { Dialogue: typeof fixture }).Dialogue = fixture;
