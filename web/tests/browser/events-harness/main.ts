import { mount } from 'svelte';
import './harness.css';
import EventsHarness from './EventsHarness.svelte';

mount(EventsHarness, { target: document.getElementById('app')! });
