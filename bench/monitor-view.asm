#Korvalen 1.4.3.0
; The device window's monitor at top speed: a message, AX under its caption, AX one up, and
; again, without end. Three lines a pass: any capacity turns over between two refreshes.
          MSG 'Korvalen mide el monitor'
          EAP 'Valor:'
          INC AX
          JMP 0
