import { mount } from 'svelte';
import './harness.css';
import EventsLibraryBench from './EventsLibraryBench.svelte';

mount(EventsLibraryBench, { target: document.getElementById('app')! });
