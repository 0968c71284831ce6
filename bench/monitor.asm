#Korvalen 1.4.3.0
; Monitor output: each pass writes a message and AX under its caption, three lines of the
; monitor's 5000; 30 rounds of 65535 passes of 4 instructions, about 7.9 million
; instructions in all. Past the limit every line written takes the oldest one off.
          MOV CX,20     ; CX = passes of one round
          MSG 'Korvalen mide el monitor'
          MOV AX,CX
          EAP 'Vueltas que faltan:'
          LOOP 1
          DEC 21        ; one round less
          JNE 0
          HLT
#20
1111111111111111
11110
