// The controls of the browser page, built from the engine's description of a
// control (name, kind, range) and the values of the recipe shown; each calls
// `change(name, value)` with a --set value when the user changes it.

// A caption and its input; with a null caption, the input alone (named by a caption
// elsewhere on the page).
export function Row(caption, input) {
  const label = document.createElement('label');
  label.className = 'row';
  if (caption !== null) {
    const span = document.createElement('span');
    span.textContent = caption;
    label.append(span);
  }
  label.append(input);
  return label;
}

// As the window's slider, each position it passes through is a change (keys step
// it one position a press); `onMove(value)` runs first.
export function Slider(control, state, change, caption = control.name, onMove = null) {
  const input = document.createElement('input');
  input.type = 'range';
  input.name = control.name;
  input.min = control.min;
  input.max = state.sliderMax[control.name] ?? control.max;
  input.value = state.values[control.name];
  const shown = document.createElement('output');
  shown.value = input.value;
  input.addEventListener('input', () => {
    shown.value = input.value;
    onMove?.(Number(input.value));
    change(control.name, input.value);
  });
  const row = Row(caption, input);
  row.append(shown);
  return row;
}

export function SpinBox(control, state, change, caption = control.name) {
  const input = document.createElement('input');
  input.type = 'number';
  input.name = control.name;
  input.min = 0;
  input.max = control.spinMax;
  input.step = 'any';
  input.value = state.values[control.name];
  input.addEventListener('change', () => {
    if (input.value !== '' && input.checkValidity()) change(control.name, input.value);
    else input.value = state.values[control.name];
  });
  return Row(caption, input);
}

export function CheckBox(control, state, change, caption = control.name) {
  const input = document.createElement('input');
  input.type = 'checkbox';
  input.name = control.name;
  input.checked = state.values[control.name] === '1';
  input.addEventListener('change', () => change(control.name, input.checked ? '1' : '0'));
  return Row(caption, input);
}

export function Fieldset(legendText) {
  const fieldset = document.createElement('fieldset');
  const legend = document.createElement('legend');
  legend.textContent = legendText;
  fieldset.append(legend);
  return fieldset;
}

export function RadioChoice(groupName, caption, checked, onChoose) {
  const label = document.createElement('label');
  const input = document.createElement('input');
  input.type = 'radio';
  input.name = groupName;
  input.value = caption;
  input.checked = checked;
  input.addEventListener('change', () => { if (input.checked) onChoose(); });
  label.append(input, caption);
  return label;
}
