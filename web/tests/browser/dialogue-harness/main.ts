import './harness.css';
import * as fixture from './fixture';

(window as unknown as { Dialogue: typeof fixture }).Dialogue = fixture;
